// The output file's modes, its refusals and what it keeps when its target
// changes under it.
#include "apps/output_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/commands/scratch_folder.h"

namespace {

constexpr const char* Kind = "a review";

// The umask of the test, put back when it ends.
class TUmask {
 public:
  explicit TUmask(mode_t mask) : Old(::umask(mask)) {}
  ~TUmask() { ::umask(Old); }

 private:
  mode_t Old;
};

bool WriteWhole(const std::filesystem::path& path, const std::string& text, std::string& error) {
  TOutputFile file;
  return file.Open(path, nullptr, Kind, error) && file.Write(text, error) && file.Commit(error);
}

TEST(OutputFile, NewFileGetsTheModeTheUmaskLeaves) {
  for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
    TScratchFolder folder;
    const TUmask umask(mask);
    std::string error;
    ASSERT_TRUE(WriteWhole(folder / "out.pgn", "game", error)) << error;
    EXPECT_EQ(ModeOf(folder / "out.pgn"), 0666 & ~mask) << "umask " << std::oct << mask;
  }
}

TEST(OutputFile, ReplacedFileKeepsItsMode) {
  for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664), mode_t(0755)}) {
    TScratchFolder folder;
    const TUmask umask(022);
    WriteText(folder / "out.pgn", "old");
    ::chmod((folder / "out.pgn").c_str(), mode);
    std::string error;
    ASSERT_TRUE(WriteWhole(folder / "out.pgn", "new", error)) << error;
    EXPECT_EQ(ReadText(folder / "out.pgn"), "new");
    EXPECT_EQ(ModeOf(folder / "out.pgn"), mode) << std::oct << mode;
  }
}

// As cp without -f: a file its owner may not write is not replaced, also
// for root, who may write anything.
TEST(OutputFile, WriteProtectedFileIsRefusedAndLeftAsItIs) {
  for (const mode_t mode : {mode_t(0444), mode_t(0400), mode_t(0000), mode_t(0466)}) {
    TScratchFolder folder;
    WriteText(folder / "out.pgn", "mine");
    ::chmod((folder / "out.pgn").c_str(), mode);
    std::string error;
    TOutputFile file;
    EXPECT_FALSE(file.Open(folder / "out.pgn", nullptr, Kind, error)) << std::oct << mode;
    EXPECT_NE(error.find("out.pgn: write-protected; left as it is"), std::string::npos) << error;
    ::chmod((folder / "out.pgn").c_str(), 0600);
    EXPECT_EQ(ReadText(folder / "out.pgn"), "mine");
    EXPECT_EQ(OtherFiles(folder.Folder(), {"out.pgn"}), "");
  }
}

// What was written is kept beside a target that changed while it was
// written, and the error says where; the new target is left alone.
TEST(OutputFile, ChangedTargetKeepsTheWorkBesideIt) {
  struct TCase {
    const char* Name;
    bool Exists;  // before the output is opened
  };
  for (const TCase c : {TCase{"replaced", true}, TCase{"made meanwhile", false}}) {
    TScratchFolder folder;
    if (c.Exists) WriteText(folder / "out.pgn", "before");
    TOutputFile file;
    std::string error;
    ASSERT_TRUE(file.Open(folder / "out.pgn", nullptr, Kind, error)) << error;
    ASSERT_TRUE(file.Write("the review", error)) << error;
    WriteText(folder / "other", "someone else's");
    std::filesystem::rename(folder / "other", folder / "out.pgn");
    EXPECT_FALSE(file.Commit(error)) << c.Name;
    EXPECT_NE(error.find("changed while it was written; left as it is, and what was written is in " +
                         (folder / "out.pgn.new").string()),
              std::string::npos)
        << c.Name << ": " << error;
    EXPECT_EQ(ReadText(folder / "out.pgn"), "someone else's") << c.Name;
    EXPECT_EQ(ReadText(folder / "out.pgn.new"), "the review") << c.Name;
    EXPECT_EQ(OtherFiles(folder.Folder(), {"out.pgn", "out.pgn.new"}), "") << c.Name;
  }
}

TEST(OutputFile, TakenKeptNameLeavesTheWorkUnderItsTemporaryName) {
  TScratchFolder folder;
  WriteText(folder / "out.pgn.new", "an older one");
  TOutputFile file;
  std::string error;
  ASSERT_TRUE(file.Open(folder / "out.pgn", nullptr, Kind, error)) << error;
  ASSERT_TRUE(file.Write("the review", error)) << error;
  WriteText(folder / "out.pgn", "someone else's");
  EXPECT_FALSE(file.Commit(error));
  EXPECT_EQ(ReadText(folder / "out.pgn.new"), "an older one");
  const std::string temp = OtherFiles(folder.Folder(), {"out.pgn", "out.pgn.new"});
  ASSERT_EQ(temp.rfind("out.pgn.tmp-", 0), 0u) << temp;
  EXPECT_EQ(ReadText(folder / temp.substr(0, temp.size() - 1)), "the review");
  EXPECT_NE(error.find(temp.substr(0, temp.size() - 1)), std::string::npos) << error;
}

}  // namespace
