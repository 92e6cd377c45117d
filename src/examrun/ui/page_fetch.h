#pragma once
// Fetches a web page for the script ($_session.populate( of a web address) with Qt's network
// stack, keeping the windows alive meanwhile, with a time limit and a size limit. The network part
// is a module (quiz_pagefetch, common/ui/optional_module.h) loaded at the first fetch.
#include <chrono>
#include <cstddef>
#include <string>

#include "script/script_host.h"

namespace quiz::ui {

struct FetchLimits {
  std::chrono::milliseconds time{30000};
  size_t bytes = 8 * 1024 * 1024;
};

// The page's body (its outer HTML, in Windows-1252), or why it could not be had: an address that
// is not http or https, a network or server error, no answer in time, a page over the size limit.
script::FetchedPage fetchWebPage(const std::string& address, const FetchLimits& limits = {});

// The module's side: the page's bytes and content type, or why there are none (UTF-8).
struct RawPage {
  bool ok = false;
  std::string bytes, contentType, problem;
};
inline constexpr const char* kPageFetchModule = "quiz_pagefetch";
// extern "C" void quiz_fetch_page(const std::string* url, const FetchLimits* limits, RawPage* page)
inline constexpr const char* kFetchPage = "quiz_fetch_page";
using FetchPage = void (*)(const std::string* url, const FetchLimits* limits, RawPage* page);

}  // namespace quiz::ui
