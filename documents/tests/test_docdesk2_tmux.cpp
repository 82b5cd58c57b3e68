// End-to-end: a new invoice's header typed into docdesk on a real terminal
// inside a private tmux server: date, customer by code and through the
// search tool, payment term, destination, then ESC with nothing written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "documents/tests/docdesk_fixture.h"
#include "platform/process/process.h"

namespace qira::documents {
namespace {

namespace fs = std::filesystem;

class Tmux {
public:
    explicit Tmux(fs::path work) : work_(std::move(work)) {}
    ~Tmux() { tmux({"kill-server"}); }
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    bool tmux(std::vector<std::string> args) const {
        args.insert(args.begin(), {"-L", socket_});
        process::RunOptions quiet;
        quiet.quiet = true;
        return process::run_and_wait("tmux", args, quiet).ok();
    }
    void keys(std::vector<std::string> keys) const {
        for (const std::string& k : keys) {
            tmux({"send-keys", "-t", "desk", k});
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
    }
    std::string screen() const {
        const fs::path snap = work_.parent_path() / "pane.txt";
        tmux({"capture-pane", "-t", "desk", "-b", "snap"});
        tmux({"save-buffer", "-b", "snap", snap.string()});
        std::ifstream in(snap, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool shows(const std::string& text) const {
        for (int i = 0; i < 100; ++i) {
            if (screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Row r (1-based) of the pane.
    std::string row(int r) const {
        std::istringstream lines(screen());
        std::string line;
        for (int i = 0; i < r && std::getline(lines, line); ++i) {
        }
        return line;
    }

private:
    std::string socket_ = "qira-docdesk2-" + std::to_string(::getpid());
    fs::path work_;
};

std::map<std::string, std::string> files_of(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST(Docdesk2Tmux, NewInvoiceHeaderTypedOnARealTerminal) {
    if (!process::find_program("tmux")) GTEST_SKIP() << "tmux is not installed";
    const fs::path bin(QIRA_BIN_DIR);
    ASSERT_TRUE(fs::exists(bin / "docdesk")) << "build the docdesk target first";
    ASSERT_TRUE(fs::exists(bin / "RERAZ")) << "build the RERAZ target first";

    desk_testing::DocdeskFolder folder("docdesk2-tmux");
    desk_testing::company_with_documents(folder, 1);
    folder.write_party(1, 2, "Verdi, Giovanni", "VERDI");
    folder.write_counts(2, 5, 2, 40, 3);  // two customers in the list
    folder.write_payment(2, "Bonifico 30 gg");
    folder.close();
    const auto before = files_of(folder.work());

    Tmux session(folder.work());
    ASSERT_TRUE(session.tmux({"new-session", "-d", "-s", "desk", "-x", "132", "-y", "52", "-c",
                              folder.work().string(), "-e", "QIRA_ROOT=" + folder.root().string(),
                              (bin / "docdesk").string()}));
    ASSERT_TRUE(session.shows("Ultimo Doc")) << session.screen();

    // A new document: the default type FT, its proposed number, the suffix.
    session.keys({"Enter"});
    ASSERT_TRUE(session.shows("F2 Stampa Doc")) << session.screen();
    session.keys({"Enter", "Enter", "Enter"});
    // The date: a day that does not exist is refused, then a good one.
    session.keys({"3", "1", "0", "2", "2", "4", "Enter", "1", "6", "0", "3", "2", "5", "Enter"});
    ASSERT_TRUE(session.shows("16/03/25")) << session.screen();
    EXPECT_NE(session.row(4).find("Data: 16/03/25"), std::string::npos) << session.row(4);
    session.keys({"Enter", "Enter", "Enter"});  // paid code, note, invoiced mark
    ASSERT_TRUE(session.shows("Ric Nome")) << session.screen();

    // The customer by its code.
    session.keys({"1", "Enter"});
    ASSERT_TRUE(session.shows("Rossi Mario")) << session.screen();
    // Back to the party code and through the search tool.
    session.keys({"Up"});
    session.keys({"F8"});
    ASSERT_TRUE(session.shows("Verdi Giovanni")) << session.screen();  // the comma kept out of the list
    session.keys({"Down", "Down", "Enter"});
    ASSERT_TRUE(session.shows("Verdi, Giovanni")) << session.screen();  // the panel shows the record
    session.keys({"Enter", "Enter", "Enter"});  // consignee, withholding, base
    session.keys({"Enter"});                    // VAT chargeability "I"
    session.keys({"2", "Enter"});               // payment term 2
    ASSERT_TRUE(session.shows("Bonifico 30 gg")) << session.screen();
    EXPECT_NE(session.row(14).find("Pagamento   :   2 Bonifico 30 gg"), std::string::npos) << session.row(14);
    session.keys({"Enter", "Enter", "Enter"});  // agents
    session.keys({"3", "Enter"});               // destination 3
    ASSERT_TRUE(session.shows("Destinazione:   3")) << session.screen();

    // ESC abandons the document: back to the selection, nothing written.
    session.keys({"Escape"});
    ASSERT_TRUE(session.shows("F3 Modif Data")) << session.screen();
    for (const auto& [name, bytes] : files_of(folder.work())) {
        auto old = before.find(name);
        if (old == before.end())
            EXPECT_TRUE(bytes.empty() || name == "CLIENTI.CSV") << name;
        else
            EXPECT_TRUE(old->second == bytes) << name;
    }
}

}  // namespace
}  // namespace qira::documents
