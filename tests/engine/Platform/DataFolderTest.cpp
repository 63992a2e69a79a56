/*
 * Checks that DataFolder::SetPath only records the chosen folder, and that the first call of Path
 * creates it together with its missing parent, here nested above data.
 */
#include "engine/Platform/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using ds::DataFolder;
namespace fs = std::filesystem;

TEST(DataFolder, ChosenFolderIsCreatedOnFirstUse) {
    std::string pattern = (fs::temp_directory_path() / "data-folder-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path chosen = fs::path(pattern) / "nested" / "data";

    DataFolder::SetPath(chosen);
    EXPECT_FALSE(fs::exists(chosen));
    EXPECT_EQ(DataFolder::Path(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    fs::remove_all(pattern);
}
