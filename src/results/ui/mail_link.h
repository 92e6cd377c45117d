#pragma once
// The e-mail window's connection. The real one is made by the mail module
// (common/ui/optional_module.h), so that Qt's network and TLS are loaded only when a student
// sends a report, never at a program's start.
#include <memory>
#include <string>
#include <string_view>

#include "results/mail_sending.h"

namespace quiz::ui {

// What the connection tells the dialogue (a description comes in UTF-8).
class MailEvents {
 public:
  virtual ~MailEvents() = default;
  virtual void connected() = 0;
  virtual void received(std::string_view bytes) = 0;
  virtual void encrypted() = 0;
  virtual void socketError(int number, const std::string& descriptionUtf8) = 0;
  virtual void timedOut() = 0;
};

class MailLink : public results::mail::MailConnection {
 public:
  static constexpr int kReplyTimeoutMs = 30000;
  // Where the connection's events go (nullptr: nowhere).
  virtual void setEvents(MailEvents* events) = 0;
  // The time allowed for each reply (and for opening the connection).
  virtual void setReplyTimeout(int milliseconds) = 0;
  // Authorities trusted besides the system's, from a PEM file (a server with its own authority).
  virtual void addTrustedCertificates(const std::string& pemFile) = 0;
};

inline constexpr const char* kMailModule = "quiz_mail";
// extern "C" MailLink* quiz_make_mail_link(): a new connection over a real socket.
inline constexpr const char* kMakeMailLink = "quiz_make_mail_link";
using MakeMailLink = MailLink* (*)();

// A connection from the mail module; when the module cannot be loaded, one whose every opening
// fails with the reason, so that the window tells it as it tells any failed connection.
std::unique_ptr<MailLink> makeMailLink();

}  // namespace quiz::ui
