// FTP servers of the test's own on 127.0.0.1, serving a folder the test
// gives: Debian's vsftpd with a certificate the test makes (explicit TLS
// required for the login and the data, anonymous account, any password),
// and python3-pyftpdlib without TLS (one account, its password from the
// environment, never on a command line). Each is stopped when it goes.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/server_process.h"
#include "testsupport/smtp_server.h"
#include "testsupport/work_folder.h"

namespace qira::testsupport {

inline int free_ftp_port() { return free_port(21000 + static_cast<int>(::getpid() % 8) * 1000, 1000); }

inline bool vsftpd_installed() { return std::filesystem::exists("/usr/sbin/vsftpd"); }
inline bool pyftpdlib_installed() { return python_module_installed("pyftpdlib"); }

// vsftpd serving `root`: login "anonymous" with any password, only under
// TLS; uploads allowed. Its files (configuration, certificate, log) go to
// `folder`, which must not be `root`.
class FtpsServer {
public:
    int port = free_ftp_port();
    std::string cert, key;

    FtpsServer(const std::filesystem::path& folder, const std::filesystem::path& root) {
        if (!make_test_certificate(folder, cert, key)) return;
        const std::filesystem::path empty = folder / "vsftpd-empty";
        std::filesystem::create_directories(empty);
        const std::filesystem::path conf = folder / "vsftpd.conf";
        std::ofstream(conf) << "listen=YES\nlisten_address=127.0.0.1\nlisten_port=" << port
                            << "\nbackground=NO\nrun_as_launching_user=YES\nanonymous_enable=YES\nlocal_enable=NO\n"
                               "anon_root="
                            << root.string()
                            << "\nwrite_enable=YES\nanon_upload_enable=YES\nanon_world_readable_only=NO\n"
                               "anon_other_write_enable=YES\nssl_enable=YES\nallow_anon_ssl=YES\n"
                               "force_anon_logins_ssl=YES\nforce_anon_data_ssl=YES\nrequire_ssl_reuse=YES\n"
                               "rsa_cert_file="
                            << cert << "\nrsa_private_key_file=" << key << "\nsecure_chroot_dir=" << empty.string()
                            << "\nseccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\npasv_enable=YES\n"
                               "pasv_address=127.0.0.1\nxferlog_enable=NO\n";
        process_.start({"/usr/sbin/vsftpd", conf.string()}, (folder / "vsftpd.log").string(), port);
    }
    bool running() const { return process_.started() && accepts(port); }
    std::string host() const { return "127.0.0.1:" + std::to_string(port); }

private:
    ServerProcess process_;
};

inline constexpr const char* kPlainFtpServer = R"(
import os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
port, root = int(sys.argv[1]), sys.argv[2]
authorizer = DummyAuthorizer()
authorizer.add_user(os.environ['FTP_USER'], os.environ['FTP_PASSWORD'], root, perm='elradfmw')
FTPHandler.authorizer = authorizer
FTPServer(('127.0.0.1', port), FTPHandler).serve_forever()
)";

// pyftpdlib serving `root` without TLS to the account FTP_USER with the
// password FTP_PASSWORD of its environment; its log goes to `log`.
class PlainFtpServer {
public:
    int port = free_ftp_port();

    PlainFtpServer(const std::filesystem::path& root, const std::string& user, const std::string& password,
                   const std::filesystem::path& log) {
        EnvVar u("FTP_USER", user.c_str());
        EnvVar p("FTP_PASSWORD", password.c_str());
        process_.start({debian_python(), "-u", "-c", kPlainFtpServer, std::to_string(port), root.string()},
                       log.string(), port);
    }
    bool running() const { return process_.started() && accepts(port); }
    std::string host() const { return "127.0.0.1:" + std::to_string(port); }

private:
    ServerProcess process_;
};

}  // namespace qira::testsupport
