// The layout generator refuses a faulty table with its file and line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Starts the qira_layoutgen program on small tab-separated tables and checks how it ends, what it
// writes to standard error and, in one test, the header it produces. The tests join a shared
// heading to a few field lines and pass the text to generate, which returns an Outcome. A refusal
// has to show both a nonzero status and a fragment of the expected message, so a tool that fails
// for another reason does not pass. The scratch folder is named after the process, so calls to
// generate within one process must follow one another.
struct Outcome {
    // The raw value from waitpid, not an exit code. It is 0 only for a normal exit with code 0,
    // and stays -1 when the tool could not be started.
    int status;
    std::string errors;
};

// Runs the generator on the tables (file name, text) in a scratch folder;
// `header` receives the header it wrote.
Outcome generate(const std::vector<std::pair<std::string, std::string>>& tables, std::string* header = nullptr) {
    const fs::path dir = fs::path(testing::TempDir()) / ("layoutgen_case_" + std::to_string(getpid()));
    // Clears what an interrupted earlier run with the same process id may have left, so that no
    // old table is read again.
    fs::remove_all(dir);
    fs::create_directories(dir / "in");
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the tool opens it.
    for (const auto& [name, table] : tables) std::ofstream(dir / "in" / name) << table;
    const std::string tool = std::string(QIRA_BIN_DIR) + "/qira_layoutgen";
    // These strings need names of their own: the spawn call below works with pointers into them.
    const std::string in = (dir / "in").string(), out = (dir / "out").string(), log = (dir / "log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 goes to the log file, so only standard error is captured.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>(in.c_str()), const_cast<char*>(out.c_str()),
                    nullptr};
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    std::stringstream errors;
    // If the log was never created, nothing is inserted and errors stays empty.
    errors << std::ifstream(log).rdbuf();
    if (header) {
        std::stringstream h;
        h << std::ifstream(dir / "out" / "layouts.h").rdbuf();
        *header = h.str();
    }
    fs::remove_all(dir);
    return {status, errors.str()};
}

Outcome generate(const std::string& name, const std::string& table) { return generate({{name, table}}); }

const std::string head = "@slot\t12\n@record\tIntfat\n@length\t20\n@tail\tcrlf\n@filler\tcarry\n"
                         "offset\twidth\tcount\tstride\tkind\tname\tnote\n";

}  // namespace

TEST(LayoutGenerator, AcceptsAGoodTableWithInterleavedRepeats) {
    // Field a repeats at 0, 6 and 12, two bytes each; b takes bytes 3 and 4. It lies between two
    // repeats of a without sharing a byte.
    const Outcome run = generate("012_INTFAT.tsv", head + "0\t2\t3\t6\tnumber\ta\t\n3\t2\t1\t-\ttext\tb\t\n");
    EXPECT_EQ(run.status, 0) << run.errors;
}

TEST(LayoutGenerator, RefusesFaultyTablesWithFileAndLine) {
    // The numbers follow from the fields: 10 + 3 * 4 = 22 and 15 + 6 = 21 pass the length 20,
    // while 17 + 2 = 19 stays inside but reaches byte 18, where the tail begins.
    const struct {
        const char* name;
        std::string table;
        const char* message;
    } cases[] = {
        {"012_INTFAT.tsv", head + "0\t5\t1\t-\ttext\ta\t\n4\t2\t1\t-\ttext\tb\t\n", "012_INTFAT.tsv:8: field 'b' overlaps 'a'"},
        {"012_INTFAT.tsv", head + "10\t4\t3\t-\ttext\ta\t\n", "012_INTFAT.tsv:7: field 'a' ends at 22"},
        {"012_INTFAT.tsv", head + "15\t6\t1\t-\ttext\ta\t\n", "ends at 21, past the length 20"},
        {"012_INTFAT.tsv", head + "0\t5\t1\t-\tmoney\ta\t\n", ":7: unknown kind 'money'"},
        {"012_INTFAT.tsv", head + "0\t5\t1\t-\ttext\ta\t\n5\t1\t1\t-\ttext\ta\t\n", ":8: field name 'a' used twice"},
        {"012_INTFAT.tsv", head + "17\t2\t1\t-\ttext\ta\t\n", ":7: field 'a' covers the last two bytes"},
        {"013_INTFAT.tsv", head, "file name must start with the slot number"},
        {"012_INTFAT.tsv", "@slot\t12\n@record\tIntfat\n@tail\tnone\n@filler\tcarry\n", "@length missing"},
    };
    for (const auto& c : cases) {
        const Outcome run = generate(c.name, c.table);
        EXPECT_NE(run.status, 0) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

// A separated record: each field followed by ";" up to the CR LF tail.
TEST(LayoutGenerator, SeparatedRecordsFollowTheirChainOrStopTheBuild) {
    const std::string separated = "@slot\t12\n@record\tIntfat\n@length\t20\n@tail\tcrlf\n@filler\tblank\n@separator\t;\n"
                                  "offset\twidth\tcount\tstride\tkind\tname\tnote\n";
    const std::string good = "0\t5\t1\t-\ttext\ta\t\n6\t5\t1\t-\ttext\tb\t\n12\t5\t1\t-\ttext\tc\t\n";
    const Outcome run = generate("012_INTFAT.tsv", separated + good);
    EXPECT_EQ(run.status, 0) << run.errors;
    const struct {
        std::string fields;
        const char* message;
    } cases[] = {
        {"0\t5\t1\t-\ttext\ta\t\n7\t4\t1\t-\ttext\tb\t\n12\t5\t1\t-\ttext\tc\t\n",
         ":9: field 'b' at 7, expected at 6"},
        {"0\t5\t1\t-\ttext\ta\t\n6\t5\t1\t-\ttext\tb\t\n12\t4\t1\t-\ttext\tc\t\n", ":6: the fields, separators and tail end at 19"},
        {"0\t2\t2\t-\ttext\ta\t\n", ":8: a separated record cannot repeat"},
    };
    for (const auto& c : cases) {
        const Outcome bad = generate("012_INTFAT.tsv", separated + c.fields);
        EXPECT_NE(bad.status, 0) << c.message;
        EXPECT_NE(bad.errors.find(c.message), std::string::npos) << bad.errors;
    }
}

// Record kinds of one slot: each table names its kind and gets routines of
// its own; a second table without a kind is refused.
TEST(LayoutGenerator, RecordKindsShareASlot) {
    // The kind argument is a whole line with its line end, or empty to leave the line out. The
    // field name contains the record name, so the two tables do not share one.
    const auto table = [](const std::string& kind, const std::string& record) {
        return "@slot\t87\n" + kind + "@record\t" + record +
               "\n@length\t10\n@tail\tcrlf\n@filler\tblank\noffset\twidth\tcount\tstride\tkind\tname\tnote\n"
               "0\t2\t1\t-\ttext\t" + record + "_kind\t\n";
    };
    std::string header;
    const Outcome run = generate({{"087_F_1.tsv", table("@kind\t1\n", "FirstKind")},
                                  {"087_F_2.tsv", table("@kind\t2\n", "SecondKind")}},
                                 &header);
    // Stops here on failure, since the searches below need a header that was written.
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(header.find("void W_87_1(const FirstKind& fields, Record& buffer);"), std::string::npos);
    // The searched text ends before the closing bracket, so further parameters of the reader do
    // not matter here.
    EXPECT_NE(header.find("void L_87_2(const Record& buffer, SecondKind& fields"), std::string::npos);
    EXPECT_NE(header.find("inline constexpr int SecondKind_slot = 87;"), std::string::npos);

    // Two ways to clash on slot 87: a second table without a kind, and one that repeats kind 1.
    for (const auto& second : {table("", "SecondKind"), table("@kind\t1\n", "SecondKind")}) {
        const Outcome refused = generate({{"087_F_1.tsv", table("@kind\t1\n", "FirstKind")}, {"087_F_2.tsv", second}});
        EXPECT_NE(refused.status, 0);
        EXPECT_NE(refused.errors.find("slot 87"), std::string::npos) << refused.errors;
    }
}
