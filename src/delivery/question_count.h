#pragma once
// The question count window's texts and answer: how many of the available questions to take.
#include <string>
#include <vector>

namespace quiz {

// "This test has a total of N questions available. Please select ..."
std::string questionCountMessage(int available);
// The flash variant's message ("There are a total of N flashcards available. ...").
std::string flashcardCountMessage(int available);

// "All", then " 1" to " N" (each number with its leading blank).
std::vector<std::string> questionCountChoices(int available);

// The window's answer for the chosen text: N as text for "All" (trimmed, any case), otherwise the
// choice as it stands (" 5").
std::string questionCountResult(const std::string& choice, int available);

}  // namespace quiz
