// A fresh working directory per test with a small invented master list, and
// the program under test run in it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/cli/run_program.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

// Three spell levels, every school, some common spells: enough for books of
// caster level 5 (levels 1 to 3) to come out differently from draw to draw.
inline const char* const kMasterText =
    "1,\"Amber Lantern\",\"P\",12,\"C\",\"ill\"\r\n"
    "1,\"Bramble Ward\",\"P\",14,\" \",\"abj\"\r\n"
    "1,\"Cinder Tap\",\"T\",3,\"c\",\"i/e\"\r\n"
    "1,\"Dusk Whisper\",\"T\",8,\"C\",\"ill, e/c\"\r\n"
    "1,\"Ember Thread\",\"W\",21,\" \",\"alt\"\r\n"
    "1,\"Fern Sight\",\"W\",22,\"C\",\"div\"\r\n"
    "1,\"Gull Summons\",\"P\",30,\" \",\"c/s\"\r\n"
    "1,\"Hollow Chill\",\"P\",31,\"C\",\"nec\"\r\n"
    "1,\"Inkblot Veil\",\"T\",40,\" \",\"ill\"\r\n"
    "1,\"Juniper Knot\",\"T\",41,\"C\",\"alt\"\r\n"
    "1,\"Kettle Charm\",\"W\",42,\" \",\"e/c\"\r\n"
    "1,\"Lamp of Reeds\",\"W\",43,\"C\",\"div\"\r\n"
    "2,\"Mirror Fog\",\"P\",50,\"C\",\"ill\"\r\n"
    "2,\"Nettle Shield\",\"P\",51,\" \",\"abj\"\r\n"
    "2,\"Otter Step\",\"T\",52,\"C\",\"alt\"\r\n"
    "2,\"Pale Grasp\",\"T\",53,\" \",\"nec\"\r\n"
    "2,\"Quill Sparks\",\"W\",54,\"C\",\"i/e\"\r\n"
    "2,\"Rook Call\",\"W\",55,\" \",\"c/s\"\r\n"
    "2,\"Sable Murmur\",\"P\",56,\"C\",\"e/c\"\r\n"
    "2,\"Thistle Gaze\",\"P\",57,\" \",\"div\"\r\n"
    "2,\"Umber Glamour\",\"T\",58,\"C\",\"ill\"\r\n"
    "3,\"Vesper Mask\",\"T\",60,\"C\",\"ill\"\r\n"
    "3,\"Willow Bind\",\"W\",61,\" \",\"e/c\"\r\n"
    "3,\"Yarrow Bolt\",\"W\",62,\"C\",\"i/e\"\r\n"
    "3,\"Zephyr Door\",\"P\",63,\" \",\"alt\"\r\n"
    "3,\"Ashen Ring\",\"P\",64,\"C\",\"abj\"\r\n"
    "3,\"Briar Oracle\",\"T\",65,\" \",\"div\"\r\n"
    "4,\"Cobalt Tide\",\"T\",70,\"C\",\"alt\"\r\n";

class TCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        temp_ = std::make_unique<TTempDir>("quillory-cli");
        dir_ = temp_->Path();
        Write("master.dat", kMasterText);
        // The user's own data folder stays out of the runs: without --master
        // the master list is looked for there after the working directory.
        setenv("XDG_DATA_HOME", PathOf("data-home").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        temp_.reset();
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    void Write(const std::string& name, const std::string& bytes) const {
        WriteFile(PathOf(name), bytes);
    }

    std::string Read(const std::string& name) const { return ReadFile(PathOf(name)); }

    bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

    TRunResult Run(const std::vector<std::string>& args, const std::string& stdoutPath = {}) const {
        return RunProgram(dir_, args, stdoutPath);
    }

    std::unique_ptr<TTempDir> temp_;
    std::filesystem::path dir_;
};
