// A scratch working folder for one test: made and entered in SetUp, left
// and removed in TearDown.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "testsupport/work_folder.h"

namespace qira::tools::testing {

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace("qira-tools");
        dir_ = folder_->path();
    }
    void TearDown() override { folder_.reset(); }
    static void write(const std::string& name, std::string_view bytes) { testsupport::write_file(name, bytes); }
    static std::string read(const std::string& name) { return testsupport::read_file(name); }
    std::filesystem::path dir_;

private:
    std::optional<testsupport::WorkFolder> folder_;
};

}  // namespace qira::tools::testing
