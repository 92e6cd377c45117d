' Script of the capitals test. The next line tells the launcher to show only the questions tagged
' for flash cards when the student launches the flash cards.
flashcards.mode tagged
onstart
message Eight capitals are waiting for you. Good luck!
end onstart
