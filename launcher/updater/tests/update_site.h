// An update site for the tests: python3's http.server wrapped in TLS on
// 127.0.0.1 with a certificate made for the test (the only one the updater
// is told to trust), a signing key made for the test, and zip packages
// written with libarchive. Every request the server takes goes to its log.
#pragma once

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::updater::testing {

namespace fs = std::filesystem;

// Exit code 0 is the one success. A program killed by a signal counts as failed, as does a status
// left at -1.
inline bool tool(const std::vector<std::string>& args) {
    int status = -1;
    testsupport::run_program(args, true, &status);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Member {
    std::string name;
    std::string bytes;
    bool symlink = false;  // bytes is then the link's target
};

// Names go in as given, so a test can build a zip with "../evil" or an absolute path in it.
inline void write_zip(const fs::path& zip, const std::vector<Member>& members) {
    struct archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_filename(a, zip.c_str());
    for (const Member& m : members) {
        struct archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, m.name.c_str());
        if (m.symlink) {
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_symlink(e, m.bytes.c_str());
            // The link's target is handed over through the entry, so the size is 0 and no data
            // follows the header.
            archive_entry_set_size(e, 0);
        } else {
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_size(e, static_cast<la_int64_t>(m.bytes.size()));
        }
        archive_entry_set_perm(e, 0644);
        archive_write_header(a, e);
        if (!m.symlink) archive_write_data(a, m.bytes.data(), m.bytes.size());
        archive_entry_free(e);
    }
    // Closing writes the zip's central directory, without which the file is not a complete
    // archive.
    archive_write_close(a);
    archive_write_free(a);
}

// Order of use: construct, see that ready() holds, then start(), after which url() has the real
// port. Files may be put before or after start(), since the server reads them from disk at each
// request. The object owns the server process and ends it in its destructor.
class UpdateSite {
public:
    explicit UpdateSite(const fs::path& dir) : dir_(dir), files_(dir / "site") {
        fs::create_directories(files_);
        ready_ = tool({"openssl", "genpkey", "-algorithm", "ed25519", "-out", (dir / "sign.pem").string()}) &&
                 tool({"openssl", "pkey", "-in", (dir / "sign.pem").string(), "-pubout", "-out",
                       (dir / "public.pem").string()}) &&
                 tool({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                       (dir / "server.key").string(), "-out", (dir / "server.crt").string(), "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        // Arguments of the script: 1 the served folder, 2 the certificate, 3 its key, 4 the
        // request log, 5 the delay in seconds of a HEAD. Port 0 lets the system pick a free port,
        // which is printed and flushed at once because start() waits for it.
        testsupport::write_file(dir / "server.py", R"(import http.server, ssl, sys, os
os.chdir(sys.argv[1])
import time
class H(http.server.SimpleHTTPRequestHandler):
    def do_HEAD(self):
        time.sleep(float(sys.argv[5]))
        super().do_HEAD()
    def log_message(self, fmt, *args):
        with open(sys.argv[4], 'a') as log:
            log.write(self.requestline + '\n')
s = http.server.HTTPServer(('127.0.0.1', 0), H)
c = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
c.load_cert_chain(sys.argv[2], sys.argv[3])
s.socket = c.wrap_socket(s.socket, server_side=True)
print(s.server_address[1], flush=True)
s.serve_forever()
)");
    }
    ~UpdateSite() {
        // Without a child pid_ is -1, and kill() with -1 would signal every process the user may
        // reach.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool ready() const { return ready_; }
    fs::path public_key() const { return dir_ / "public.pem"; }
    fs::path certificate() const { return dir_ / "server.crt"; }
    std::string log() const { return testsupport::read_file(dir_ / "requests.log"); }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }

    // Starts the server, each check answered after `delay` seconds; false
    // when it did not come up.
    bool start(double delay = 0) {
        const fs::path port_file = dir_ / "port";
        pid_ = ::fork();
        if (pid_ == 0) {
            // The child's standard output becomes the port file, so the port it prints reaches the
            // parent.
            const int out = ::open(port_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, STDOUT_FILENO);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDERR_FILENO);
            const std::string py = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
            ::execlp(py.c_str(), py.c_str(), (dir_ / "server.py").c_str(), files_.c_str(),
                     certificate().c_str(), (dir_ / "server.key").c_str(), (dir_ / "requests.log").c_str(),
                     std::to_string(delay).c_str(), nullptr);
            ::_exit(127);
        }
        // An empty port file gives 0, so the wait goes on; a server that dies before printing
        // leaves it so, and start() fails.
        return testsupport::eventually([&] {
            port_ = std::atoi(testsupport::read_file(port_file).c_str());
            return port_ > 0;
        });
    }

    // A file on the site with its last change, and its signature (of the
    // bytes given, or of others when `sign` differs) under its name and the
    // package date given.
    void put(const std::string& name, const std::string& bytes, std::string sign = "\x01",
             const std::string& date = "20240305") {
        const fs::path file = files_ / name;
        testsupport::write_file(file, bytes);
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const fs::path to_sign = dir_ / "to-sign";
        // The layout is written out here and not taken from signed_message(), so the two must
        // change together. A `sign` of "\x01" means that the served bytes themselves are signed.
        testsupport::write_file(to_sign, "QIRA-PACCHETTO\n" + upper + "\n" + date + "\n" +
                                             (sign == "\x01" ? bytes : sign));
        // -rawin signs the message itself, as Ed25519 needs, not a digest made beforehand.
        tool({"openssl", "pkeyutl", "-sign", "-inkey", (dir_ / "sign.pem").string(), "-rawin", "-in",
              to_sign.string(), "-out", (dir_ / "raw.sig").string()});
        testsupport::write_file(files_ / (name + ".sig"), date + "\n" + testsupport::read_file(dir_ / "raw.sig"));
        // Stamping comes after the write, which would set the time to now; http.server takes
        // Last-Modified from the file's time.
        stamp(name);
    }
    void put_zip(const std::string& name, const std::vector<Member>& members,
                 const std::string& date = "20240305") {
        // Built outside files_, so the server does not offer it.
        write_zip(dir_ / "made.zip", members);
        put(name, testsupport::read_file(dir_ / "made.zip"), "\x01", date);
    }
    // The file's last change: 5 March 2024, 10:00 UTC.
    void stamp(const std::string& name) {
        using namespace std::chrono;
        const sys_seconds when{sys_days{year{2024} / March / 5} + hours{10}};
        fs::last_write_time(files_ / name, fs::file_time_type::clock::from_sys(when));
    }

private:
    fs::path dir_;
    fs::path files_;
    bool ready_ = false;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace qira::updater::testing
