// $_session.populate( of a web address: the page's body with "&lt;", "&gt;" and "&amp;" read back
// fills the session store (the body element is an entry too); a page that cannot be fetched is reported by address and reason, and
// leaves the store as it was.
// host: page http://quiz.test/seed=<body>&lt;city&gt;Paris&lt;/city&gt;&lt;zip&gt;75001&lt;/zip&gt;</body>
onstart
$_session.populate(http://quiz.test/seed)
message $_session(city) $_session(zip) $_session.getcount
$_session.populate(http://quiz.test/missing)
message $_session.getcount
end onstart
// expect: fetch | http://quiz.test/seed
// expect: message |  | Paris 75001 3
// expect: fetch | http://quiz.test/missing
// expect: message | QuizScript Error | QuizScript Error\n\nLine 8 of SCR_: The page "http://quiz.test/missing" cannot be loaded: the server does not answer.\n\n$_session.populate(http://quiz.test/missing)
// expect: message |  | 3
