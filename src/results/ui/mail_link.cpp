/*
 * Picks the e-mail connection for the window. makeMailLink asks the optional module for its
 * factory entry; when the entry is found, the connection that factory makes is wrapped and
 * returned. When it is not found, an UnloadedLink holding the load error is returned instead.
 */
#include "results/ui/mail_link.h"

#include "common/ui/optional_module.h"

namespace quiz::ui {

namespace {

class UnloadedLink : public MailLink {
 public:
  explicit UnloadedLink(std::string reason) : reason_(std::move(reason)) {}
  void setEvents(MailEvents* events) override { events_ = events; }
  void setReplyTimeout(int) override {}
  void addTrustedCertificates(const std::string&) override {}
  void open(const std::string&, int) override {
    // Only opening reacts, and it reports the load error as socket error -1. The window then
    // handles a missing module like any failed connection. Every other call does nothing.
    if (events_) events_->socketError(-1, "E-mail cannot be sent from this installation: " + reason_);
  }
  void send(const std::string&) override {}
  void startEncryption() override {}
  void close() override {}
  bool canEncrypt() const override { return false; }
  std::string localHostName() const override { return "localhost"; }

 private:
  std::string reason_;
  MailEvents* events_ = nullptr;
};

}  // namespace

std::unique_ptr<MailLink> makeMailLink() {
  std::string error;
  if (auto make = reinterpret_cast<MakeMailLink>(moduleEntry(kMailModule, kMakeMailLink, &error)))
    return std::unique_ptr<MailLink>(make());
  return std::make_unique<UnloadedLink>(error);
}

}  // namespace quiz::ui
