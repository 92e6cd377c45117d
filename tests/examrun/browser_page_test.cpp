/*
 * Runs table-driven checks of three page helpers. bodyOuterHtml cuts the body element out of a
 * page, or wraps the page in one. isWebAddress tells web hrefs from local ones. resolvePageLink
 * turns an href into a web target or a file beside the page. Each failing expectation streams its
 * input, so a broken row names itself.
 */
#include "examrun/browser_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/fakes.h"

namespace quiz {
namespace {

TEST(BrowserPage, BodyOuterHtml) {
  // The tag match ignores case but needs the whole name, so "<bodyguard>" is not a body. An
  // unclosed body runs to the end of the page, and a closing tag before the first opening one is
  // ignored.
  const struct {
    const char* page;
    const char* body;
  } cases[] = {
      {"<html><body>x</body></html>", "<body>x</body>"},
      {"<HTML><BODY BGCOLOR=red>\r\nx\r\n</BODY></HTML>", "<BODY BGCOLOR=red>\r\nx\r\n</BODY>"},
      {"<p>no body</p>", "<body><p>no body</p></body>"},
      {"", "<body></body>"},
      {"<bodyguard>x</bodyguard>", "<body><bodyguard>x</bodyguard></body>"},
      {"<body>open to the end", "<body>open to the end"},
      {"</body> before <body>x", "<body>x"},
      {"<body>a</body><body>b</body>", "<body>a</body><body>b</body>"},
  };
  for (const auto& c : cases) EXPECT_EQ(bodyOuterHtml(c.page), c.body) << c.page;
}

TEST(BrowserPage, WebAddresses) {
  for (const char* web : {"http://a.org", "HTTPS://a.org/x", " mailto:me@x.org", "ftp://f"})
    EXPECT_TRUE(isWebAddress(web)) << web;
  for (const char* local : {"page.htm", "c:\\x\\page.htm", "file:///tmp/x.htm", "http:/x", ""})
    EXPECT_FALSE(isWebAddress(local)) << local;
}

TEST(BrowserPage, LinksOfAPage) {
  testing::TempFolder folder;
  // The folder is named "Sub" with a capital so that the lowercase href "sub\\next.htm" proves the
  // lookup matches names against the disk regardless of case.
  std::filesystem::create_directories(folder.file("Sub"));
  std::ofstream(folder.file("Sub/Next.htm")) << "x";
  const std::string page = folder.file("index.htm");
  const struct {
    std::string href;
    bool web;
    std::string target;
  } cases[] = {
      {"http://example.org/a#b", true, "http://example.org/a#b"},
      {"sub\\next.htm#part", false, folder.file("Sub/Next.htm")},
      {"Sub/Next.htm?x=1", false, folder.file("Sub/Next.htm")},
      {"other.htm", false, folder.file("other.htm")},
      {"file:///" + folder.file("Sub/Next.htm").substr(1), false, folder.file("Sub/Next.htm")},
      {"#top", false, ""},
      {"  ", false, ""},
  };
  for (const auto& c : cases) {
    const PageLink link = resolvePageLink(page, c.href);
    EXPECT_EQ(link.web, c.web) << c.href;
    EXPECT_EQ(link.target, c.target) << c.href;
  }
}

}  // namespace
}  // namespace quiz
