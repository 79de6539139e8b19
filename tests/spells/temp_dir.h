/*
 * Gives each test its own directory between SetUp and TearDown; Dir is just a copy of the path, so
 * it names nothing usable once Temp has been reset.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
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

    std::unique_ptr<TTempDir> Temp;
    std::filesystem::path Dir;
};
