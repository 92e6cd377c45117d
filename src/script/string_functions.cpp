/*
 * Evaluates a string-function call from the right side of a string assignment. The first of the
 * twelve "str." names the call begins with, in any case, is the function. The arguments are split,
 * trimmed and passed through the caller's substitute before the function works on them. A call
 * whose name matches no function returns known false. A failing call returns known true with a
 * problem and no value.
 */
#include "script/string_functions.h"
#include "script/vocabulary.h"

#include <cmath>
#include <vector>

#include "common/text_cipher.h"
#include "common/vbtext.h"
#include "results/xml_escape.h"

namespace quiz::script {

namespace {

enum class Fn { Replace, Locate, Substring, ToXml, ToHtml, Upper, Lower, Len, CharCode, FromCharCode, Encrypt, Decrypt };

struct FnName {
  std::string_view name;  // lower case, with "("
  Fn fn;
  size_t arguments;
};

// The argument count is a minimum; extra arguments are split and substituted but never read.
constexpr FnName kFunctions[] = {
    {"str.replace(", Fn::Replace, 3},       {"str.locate(", Fn::Locate, 2},
    {"str.substring(", Fn::Substring, 3},   {"str.toxml(", Fn::ToXml, 2},
    {"str.tohtml(", Fn::ToHtml, 1},         {"str.touppercase(", Fn::Upper, 1},
    {"str.tolowercase(", Fn::Lower, 1},     {"str.len(", Fn::Len, 1},
    {"str.charcode(", Fn::CharCode, 1},     {"str.fromcharcode(", Fn::FromCharCode, 1},
    {"str.encrypt(", Fn::Encrypt, 2},       {"str.decrypt(", Fn::Decrypt, 2},
};

// After each removal the search resumes where the removed text began, so every later occurrence is
// removed too.
std::string removeIgnoreCase(std::string text, std::string_view what) {
  for (size_t at = vb::inStr(text, what, 1, true); at != 0; at = vb::inStr(text, what, at, true))
    text.erase(at - 1, what.size());
  return text;
}

}  // namespace

StringFunctionResult callStringFunction(std::string_view call, const Substitute& substitute) {
  StringFunctionResult result;
  const FnName* found = nullptr;
  for (const auto& f : kFunctions)
    if (vb::startsWithIgnoreCase(call, f.name)) {
      found = &f;
      break;
    }
  if (!found) return result;
  result.known = true;

  // Every comma splits, so a comma inside an argument's text makes two arguments. The last
  // argument loses its final character, taken to be ")", whatever it is. For example,
  // "str.len(abc)" yields the single argument "abc".
  std::vector<std::string> args = vb::split(call.substr(found->name.size()), ",");
  if (!args.empty()) args.back() = args.back().empty() ? std::string() : args.back().substr(0, args.back().size() - 1);
  if (args.size() < found->arguments) {
    // Example: "str.replace(a, b)" gives the problem "str.replace() needs 3 arguments."
    result.problem = std::string(found->name) + ") needs " + std::to_string(found->arguments) + " argument" +
                     (found->arguments == 1 ? "" : "s") + ".";
    return result;
  }
  for (auto& a : args) a = substitute(vb::trim(a));
  const std::string& s = args[0];

  switch (found->fn) {
    case Fn::Replace: {
      const std::string find = vb::replaceAll(args[1], "[br]", "\r\n");
      // "[empty]" is removed from the replacement only, so writing "[empty]" as the third argument
      // replaces the found text with nothing.
      const std::string with = removeIgnoreCase(vb::replaceAll(args[2], "[br]", "\r\n"), "[empty]");
      result.value = vb::replaceAll(s, find, with);
      break;
    }
    // Gives the 1-based position of the first occurrence, or 0 when there is none.
    case Fn::Locate: result.value = std::to_string(vb::inStr(s, args[1])); break;
    case Fn::Substring: {
      const double start = vb::roundHalfEven(vb::val(args[1]));
      const double length = vb::roundHalfEven(vb::val(args[2]));
      // Start and length are rounded half to even. Values above 1e9 are capped so that the cast to
      // long long stays in range. Example: "str.substring(abcdef, 2, 3)" gives "bcd".
      if (start < 1 || length < 0) {
        result.problem = "str.substring( needs a start from 1 and a length not below 0.";
        return result;
      }
      result.value = vb::mid(s, start > 1e9 ? 1000000000LL : static_cast<long long>(start),
                             length > 1e9 ? 1000000000LL : static_cast<long long>(length));
      break;
    }
    case Fn::ToXml: {
      const std::string tag = vb::lcase(args[1]);
      // Example: "str.toxml(5, Score)" gives "<score>5</score>" followed by CR LF.
      result.value = "<" + tag + ">" + results::xmlEscape(s) + "</" + tag + ">\r\n";
      break;
    }
    case Fn::ToHtml: result.value = vb::replaceAll(s, "\r\n", "<br>"); break;
    case Fn::Upper: result.value = vb::ucase(s); break;
    case Fn::Lower: result.value = vb::lcase(s); break;
    case Fn::Len: result.value = std::to_string(s.size()); break;
    case Fn::CharCode:
      if (s.empty()) {
        result.problem = "str.charcode( of an empty text.";
        return result;
      }
      // Gives the first byte as a number from 0 to 255, never negative.
      result.value = std::to_string(static_cast<unsigned char>(s[0]));
      break;
    case Fn::FromCharCode: {
      const double code = vb::roundHalfEven(vb::val(s));
      if (code < 0 || code > 255) {
        result.problem = "str.fromcharcode( needs a code from 0 to 255.";
        return result;
      }
      result.value = std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
      break;
    }
    case Fn::Encrypt: result.value = cipher::encipherWithKey(s, args[1]); break;
    case Fn::Decrypt: result.value = cipher::decipherWithKey(s, args[1]); break;
  }
  return result;
}

void stringFunctionNames(std::vector<std::string>& out) {
  for (const FnName& f : kFunctions) out.emplace_back(f.name);
}

}  // namespace quiz::script
