/*
 * Builds a throwaway world for each test, with a generated FS2000 tree, a catalog folder and an
 * empty home under one temporary root, and runs the built korvane-cli on it. The constructor
 * derives Fs, Data and Home from Root, then generates the tree into Fs with its catalog in Data.
 * Run puts the world's --fs and --data-dir in front of the caller's arguments and passes
 * everything to RunBare, which pins the environment before starting the process. The query helpers
 * read the disk, or the generator's Info, so a test can compare states before and after a run.
 */
#include "CliWorld.h"

#include "TextFileBytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>

namespace korvane::test {

namespace fs = std::filesystem;

std::string CliProgram() {
    return KORVANE_CLI_PROGRAM;
}

CliWorld::CliWorld(int aircraftCount) {
    Fs = (Root.path() / "FS2000").string();
    Data = (Root.path() / "data").string();
    Home = (Root.path() / "home").string();
    fs::create_directories(Data);
    fs::create_directories(Home);
    generator::Fs2000TreeOptions options;
    options.AircraftCount = aircraftCount;
    options.Seed = 14;
    options.Pictures = false;
    options.Categories = {"Jets", "WW2 Fighters"};
    // The catalog goes into Data, not the FS2000 folder, and Catalog() reads QOR.DAT from there.
    options.CatalogDir = Data;
    Info = generator::GenerateFs2000Tree(Fs, options);
    // Every test needs some aircraft in each category.
    for (int n = 1; n <= 3; ++n)
        if (FoldersOf(n).size() < 3)
            throw std::runtime_error("the generated FS2000 folder has too few aircraft in a "
                                     "category");
}

// try_emplace keeps any value the caller already put in environment, so a caller's own HOME or XDG
// entry wins over these defaults.
ProcessResult CliWorld::RunBare(const std::vector<std::string>& arguments,
                                EnvironmentChanges environment) const {
    // Nothing of the user running the tests: no settings, no data folder of theirs.
    environment.try_emplace("HOME", Home);
    environment.try_emplace("XDG_CONFIG_HOME", std::nullopt);
    environment.try_emplace("XDG_DATA_HOME", std::nullopt);
    return RunProcess(CliProgram(), arguments, environment);
}

ProcessResult CliWorld::Run(const std::vector<std::string>& arguments,
                            EnvironmentChanges environment) const {
    // The world's folders go first: Run({"activate", "Jets"}) runs korvane-cli --fs <Fs>
    // --data-dir <Data> activate Jets.
    std::vector<std::string> all = {"--fs", Fs, "--data-dir", Data};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunBare(all, std::move(environment));
}

JsonValue CliWorld::RunJson(const std::vector<std::string>& arguments, int expectedExitCode) const {
    std::vector<std::string> all = arguments;
    all.push_back("--json");
    const ProcessResult result = Run(all);
    // EXPECT, not ASSERT: a wrong exit code is recorded and the output is still parsed, and Parse
    // throws if the output is not JSON.
    EXPECT_EQ(result.ExitCode, expectedExitCode) << result.Err;
    JsonValue document = JsonValue::Parse(result.Out);
    EXPECT_EQ(document["exit_code"].Number(), expectedExitCode);
    return document;
}

std::vector<std::string> CliWorld::FoldersOf(int n) const {
    std::vector<std::string> folders;
    // Category is compared by number (1 to 3, as the header lists), and default aircraft are left
    // out.
    for (const auto& aircraft : Info.Aircraft)
        if (aircraft.Category == n && !aircraft.IsDefault)
            folders.push_back(aircraft.Name);
    return folders;
}

bool CliWorld::FolderThere(const std::string& relative) const {
    return fs::is_directory(fs::path(Fs) / generator::PathFromUtf8(relative));
}

std::vector<std::string> CliWorld::SubFolders(const std::string& relative) const {
    std::vector<std::string> names;
    const fs::path folder = fs::path(Fs) / generator::PathFromUtf8(relative);
    // A missing folder gives an empty list, so directory_iterator never throws on it.
    if (!fs::is_directory(folder))
        return names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_directory())
            names.push_back(generator::PathToUtf8(entry.path().filename()));
    // Sorted, so two listings of the same folder compare equal whatever order the directory
    // returns.
    std::sort(names.begin(), names.end());
    return names;
}

std::string CliWorld::Catalog() const {
    // If QOR.DAT is missing the stream fails to open and the result is an empty string, not an
    // error.
    std::ifstream in(fs::path(Data) / "QOR.DAT", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace korvane::test
