/*
 * Creates a temporary directory before each test that uses the fixture and turns file names into
 * paths inside it.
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
        temp_ = std::make_unique<TTempDir>("quillory-spells");
        dir_ = temp_->Path();
    }
    // The directory goes here; dir_ keeps a path that no longer exists.
    void TearDown() override { temp_.reset(); }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    std::unique_ptr<TTempDir> temp_;
    std::filesystem::path dir_;
};
