#!/usr/bin/python3
# A real SMTP server on the loopback address for the e-mail tests (Debian's python3-aiosmtpd, so
# run it with /usr/bin/python3).
#
#   smtp_server.py MODE FOLDER
#
# Listens on 127.0.0.1 on a free port and prints "port N" on its first line. Every message it
# accepts is parsed with Python's email parser and written to FOLDER/messageN.json (envelope,
# headers, text part, attachments in base64, the parser's defects) beside the raw FOLDER/messageN.eml.
# MODE says how the server misbehaves, the first time only (later connections are served well):
#   normal             accept everything
#   refuse-recipient   550 to RCPT TO
#   close-in-data      354 to DATA, then drop the connection
#   silent             accept the connection and never answer
#   tls                offer STARTTLS with a new self-signed certificate for 127.0.0.1
#                      (FOLDER/cert.pem); the client must encrypt
# Stops on SIGTERM or when its standard input closes.
import asyncio
import base64
import email
import email.policy
import json
import logging
import os
import ssl
import subprocess
import sys

from aiosmtpd.smtp import SMTP

mode, folder = sys.argv[1], sys.argv[2]
state = {"first": True, "count": 0}


def first_time():
    was = state["first"]
    state["first"] = False
    return was


def describe(raw, envelope):
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    out = {
        "mail_from": envelope.mail_from,
        "rcpt_tos": envelope.rcpt_tos,
        "from": str(msg["From"]),
        "to": str(msg["To"]),
        "subject": str(msg["Subject"]),
        "content_type": msg.get_content_type(),
        "defects": [],
        "body": None,
        "attachments": [],
    }
    for part in msg.walk():
        out["defects"] += [type(d).__name__ for d in part.defects]
        if part.is_multipart():
            continue
        if part.get_filename():
            out["attachments"].append({
                "filename": part.get_filename(),
                "content_type": part.get_content_type(),
                "data": base64.b64encode(part.get_payload(decode=True)).decode("ascii"),
            })
        elif part.get_content_type() == "text/plain" and out["body"] is None:
            out["body"] = part.get_content()
            out["charset"] = part.get_content_charset()
    return out


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if mode == "refuse-recipient" and first_time():
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        state["count"] += 1
        base = os.path.join(folder, "message%d" % state["count"])
        raw = envelope.original_content
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        with open(base + ".json.tmp", "w") as f:
            json.dump(describe(raw, envelope), f)
        os.rename(base + ".json.tmp", base + ".json")
        return "250 Message accepted for delivery"


class Server(SMTP):
    async def smtp_DATA(self, arg):
        if mode == "close-in-data" and first_time():
            await self.push("354 End data with <CR><LF>.<CR><LF>")
            self.transport.close()
            return
        return await super().smtp_DATA(arg)


class Silent(asyncio.Protocol):
    def connection_made(self, transport):
        self.transport = transport

    def data_received(self, data):
        pass


def tls_context():
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


def main():
    # Dropped connections are what the tests do on purpose: no tracebacks for them.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    logging.getLogger("asyncio").setLevel(logging.CRITICAL)
    context = tls_context() if mode == "tls" else None

    def factory():
        if mode == "silent" and first_time():
            return Silent()
        return Server(Handler(), hostname="mail.test", tls_context=context, require_starttls=context is not None)

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(loop.create_server(factory, host="127.0.0.1", port=0))
    print("port %d" % server.sockets[0].getsockname()[1], flush=True)
    loop.add_reader(sys.stdin.fileno(), loop.stop)
    try:
        loop.run_forever()
    finally:
        server.close()


if __name__ == "__main__":
    main()
