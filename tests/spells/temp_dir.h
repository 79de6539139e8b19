#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

// A fresh directory per test, removed afterwards.
class TTempDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string Pattern = (std::filesystem::temp_directory_path() / "quillory-spells-XXXXXX").string();
        ASSERT_NE(mkdtemp(Pattern.data()), nullptr);
        Dir = Pattern;
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    std::string PathOf(const std::string& Name) const { return (Dir / Name).string(); }

    static void WriteBytes(const std::string& Path, const std::string& Bytes)
    {
        std::ofstream(Path, std::ios::binary) << Bytes;
    }

    static std::string ReadBytes(const std::string& Path)
    {
        std::ifstream In(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    }

    // Names in the directory, to prove no temporary file was left.
    std::size_t EntryCount() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Dir), {}));
    }

    std::filesystem::path Dir;
};
