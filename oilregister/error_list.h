// The rejected-record list (FILERR): a plain text file, rewritten by every
// export run, of the movement records that cannot be sent as they are and
// the subjects left out of the subjects file, one line a failed check.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace qira::oilregister {

// One entry: prefix, the number with "####", "-", the name, "-", the key,
// " [" and the message.
std::string error_entry(std::string_view prefix, long number, std::string_view name, std::string_view key,
                        std::string_view message);

class ErrorList {
public:
    // Creates the list afresh with its heading; throws std::runtime_error
    // (in Italian) when it cannot be written.
    explicit ErrorList(std::filesystem::path file);
    void add(std::string_view prefix, long number, std::string_view name, std::string_view key,
             std::string_view message);
    // A movement record's check: prefix "Movimenti: ", number 0, no name.
    void add_movement(std::string_view key, std::string_view message);
    long entries() const { return entries_; }
    long movement_entries() const { return movement_entries_; }
    // Closes the list; throws when the last lines could not be written.
    void close();
    const std::filesystem::path& file() const { return file_; }

private:
    void write(const std::string& line);
    std::filesystem::path file_;
    std::ofstream out_;
    long entries_ = 0;
    long movement_entries_ = 0;
};

}  // namespace qira::oilregister
