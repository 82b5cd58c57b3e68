// What the test servers on 127.0.0.1 share (the mail servers of
// smtp_server.h, the FTP servers of ftp_server.h): a free port, whether one
// takes connections, Debian's Python, and a server process started with its
// output in a log and stopped by its own pid.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/tmux.h"

namespace qira::testsupport {

inline bool can_bind(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// A port from `first` to first + span - 1 that nobody listens on now; 0
// when none can be had. Each test process starts its search at a place of
// its own, so that two tests run side by side do not both take the first
// free port and then race for it.
inline int free_port(int first, int span) {
    const int start = static_cast<int>(::getpid() % span);
    for (int k = 0; k < span; ++k) {
        const int port = first + (start + k) % span;
        if (can_bind(port)) return port;
    }
    return 0;
}

inline bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// Debian's Python, where its python3-* modules live, before any other on PATH.
inline std::string debian_python() {
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

inline bool python_module_installed(const std::string& module) {
    int status = -1;
    run_program({debian_python(), "-c", "import " + module}, false, &status);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A server process: started from `args` with its output appended to `log`,
// waited for until it takes connections on `port` (a few seconds at most),
// and stopped by its pid when the object goes.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    void start(const std::vector<std::string>& args, const std::string& log, int port) {
        if (port == 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        for (int i = 0; i < 100 && !accepts(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

}  // namespace qira::testsupport
