/*
 * Checks that BoundedFile::Read hands back a file's bytes only when the path leads to a regular
 * file within the given limit, and otherwise gives an error text and a missing flag. Both tests
 * build their files in a TempFolder and read with a limit of 10 bytes.
 */
#include "engine/Platform/BoundedFile.h"

#include "tests/engine/Platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

using ds::BoundedFile;

namespace {

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller reads it.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(BoundedFileTest, ReadsRegularFilesUpToTheLimit) {
    ds::test::TempFolder folder;
    const auto file = folder.path / "f.json";
    // An empty file is still a success, so a set r.bytes marks it and not the content. Ten bytes
    // equals the limit, which is inclusive.
    for (const std::string& bytes : {std::string(), std::string("{}"), std::string(10, 'x')}) {
        Write(file, bytes);
        const BoundedFile::Result r = BoundedFile::Read(file, 10);
        ASSERT_TRUE(r.bytes) << r.error;
        EXPECT_EQ(*r.bytes, bytes);
    }
    // Through a symbolic link the target is read.
    std::filesystem::create_symlink(file, folder.path / "link");
    EXPECT_TRUE(BoundedFile::Read(folder.path / "link", 10).bytes);
}

TEST(BoundedFileTest, RefusesWhatIsNotASmallRegularFile) {
    ds::test::TempFolder folder;
    Write(folder.path / "big", std::string(11, 'x'));
    ASSERT_EQ(mkfifo((folder.path / "pipe").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path file;
        const char* errorPart;
        bool missing;
    };
    const Case cases[] = {
        {folder.path / "big", "larger than 10", false},
        {folder.path, "not a regular file", false},
        // A pipe nobody writes to must not block the reader.
        {folder.path / "pipe", "not a regular file", false},
        {"/dev/zero", "not a regular file", false},
        {folder.path / "absent", "does not exist", true},
    };
    for (const Case& c : cases) {
        const BoundedFile::Result r = BoundedFile::Read(c.file, 10);
        EXPECT_FALSE(r.bytes) << c.file;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.file << ": " << r.error;
        // Only a path that does not exist counts as missing; a refused one does not.
        EXPECT_EQ(r.missing, c.missing) << c.file;
    }
}

}  // namespace
