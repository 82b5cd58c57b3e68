// An SMTP server of the test's own on 127.0.0.1 (Debian's python3-aiosmtpd),
// writing every mail it takes to a log file: the plain server of
// `python3 -m aiosmtpd`, or one that demands STARTTLS and a login, with a
// certificate the test makes. The server is stopped when the object goes.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/server_process.h"
#include "testsupport/tmux.h"

namespace qira::testsupport {

// A port below 1000 that nobody listens on now (the mail settings keep
// three digits); 0 when none can be had (binding one needs the rights to).
inline int free_smtp_port() { return free_port(900, 100); }

inline bool aiosmtpd_installed() { return python_module_installed("aiosmtpd"); }

// The server that demands STARTTLS, then a login as SMTP_USER with the
// password SMTP_PASSWORD (from its environment), and logs each mail with
// the login it came under.
inline constexpr const char* kTlsLoginServer = R"(
import os, ssl, sys, signal, threading
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword
port, log, cert, key = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
user, password = os.environ['SMTP_USER'].encode(), os.environ['SMTP_PASSWORD'].encode()
class Handler:
    async def handle_DATA(self, server, session, envelope):
        with open(log, 'ab') as f:
            login = session.auth_data if session.authenticated and isinstance(session.auth_data, bytes) else b''
            f.write(b'LOGIN ' + login + b'\n' + envelope.content + b'\n')
        return '250 OK'
def check(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == user and auth_data.password == password
    return AuthResult(success=ok, handled=False, auth_data=auth_data.login if ok else None)
context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)
controller = Controller(Handler(), hostname='127.0.0.1', port=port, tls_context=context, require_starttls=True,
                        auth_required=True, authenticator=check)
controller.start()
done = threading.Event()
signal.signal(signal.SIGTERM, lambda *a: done.set())
done.wait()
controller.stop()
)";

// A server without TLS that offers a login all the same (AUTH PLAIN LOGIN
// on the plain session) and writes to its log each EHLO, each AUTH it is
// sent and each mail it takes: what reaches a server that should not have
// had the login.
inline constexpr const char* kPlainLoginServer = R"(
import sys, signal, threading
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult
port, log = int(sys.argv[1]), sys.argv[2]
def write(line):
    with open(log, 'ab') as f:
        f.write(line + b'\n')
class Handler:
    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        write(b'EHLO ' + hostname.encode())
        return responses
    async def handle_DATA(self, server, session, envelope):
        write(b'DATA ' + envelope.content)
        return '250 OK'
def check(server, session, envelope, mechanism, auth_data):
    write(b'AUTH ' + mechanism.encode())
    return AuthResult(success=True, handled=False)
controller = Controller(Handler(), hostname='127.0.0.1', port=port, auth_require_tls=False, authenticator=check)
controller.start()
done = threading.Event()
signal.signal(signal.SIGTERM, lambda *a: done.set())
done.wait()
controller.stop()
)";

struct SmtpServer {
    int port = free_smtp_port();
    std::string log;

    // The plain server, printing every mail to `log_file`.
    explicit SmtpServer(std::string log_file) : log(std::move(log_file)) {
        const std::string listen = "127.0.0.1:" + std::to_string(port);
        start({debian_python(), "-u", "-m", "aiosmtpd", "-n", "-l", listen});
    }
    // The server that demands STARTTLS and the login, with the certificate
    // `cert` and its key; the account comes from SMTP_USER and SMTP_PASSWORD.
    SmtpServer(std::string log_file, const std::string& cert, const std::string& key) : log(std::move(log_file)) {
        start({debian_python(), "-u", "-c", kTlsLoginServer, std::to_string(port), log, cert, key});
    }
    // The server without TLS that offers a login and logs what it is sent.
    struct PlainLogin {};
    SmtpServer(std::string log_file, PlainLogin) : log(std::move(log_file)) {
        start({debian_python(), "-u", "-c", kPlainLoginServer, std::to_string(port), log});
    }
    void stop() { process_.stop(); }
    bool running() const { return process_.started() && accepts(port); }

    // The log once it holds `text` (a few seconds at most).
    std::string wait_for(const std::string& text) const {
        std::string received;
        for (int i = 0; i < 100; ++i) {
            received = read_log();
            if (received.find(text) != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return received;
    }
    std::string read_log() const {
        std::string text;
        const int fd = ::open(log.c_str(), O_RDONLY);
        if (fd < 0) return text;
        char buf[65536];
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        ::close(fd);
        return text;
    }

private:
    void start(const std::vector<std::string>& args) { process_.start(args, log, port); }
    ServerProcess process_;
};

// A self-signed certificate for 127.0.0.1 and its key, made with openssl in
// `folder`; false when openssl is missing.
inline bool make_test_certificate(const std::filesystem::path& folder, std::string& cert, std::string& key) {
    cert = (folder / "smtp-cert.pem").string();
    key = (folder / "smtp-key.pem").string();
    int status = -1;
    run_program({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days",
                 "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                false, &status);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace qira::testsupport
