#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

// A fresh directory per test, removed afterwards.
class TTempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        Temp = std::make_unique<TTempDir>("quillory-spells");
        Dir = Temp->Path();
    }
    void TearDown() override { Temp.reset(); }

    std::string PathOf(const std::string& Name) const { return (Dir / Name).string(); }

    static void WriteBytes(const std::string& Path, const std::string& Bytes) {
        WriteFile(Path, Bytes);
    }

    static std::string ReadBytes(const std::string& Path) { return ReadFile(Path); }

    // Names in the directory, to prove no temporary file was left.
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(Dir), {}));
    }

    std::unique_ptr<TTempDir> Temp;
    std::filesystem::path Dir;
};
