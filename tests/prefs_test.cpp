/*
 * Exercises the save store through its public calls, mostly on a real temporary folder, and checks
 * the exact bytes left in prefs.txt. The usual path is to open a store in an inner scope, set
 * values, let the scope's end write them, then reopen the folder and read them back. Problems
 * arrive through a callback that gathers messages, so a test can demand silence or one message.
 * Some tests use an in-memory storage instead, to count writes and make them fail. Others fork a
 * child, because locks, lost permissions and sudden death need a second process.
 */
#include "engine/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, not as an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The unnamed stream closes at the end of the statement, so the
// contents can be read back by the next one.
void WriteFile(const fs::path& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

// Lists one level, folders included. The set removes any dependence on the order in which the
// system returns entries.
std::set<std::string> FileNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.insert(entry.path().filename());
  return names;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the XXXXXX in place, so it needs a writable string, and dir_ can be taken
    // from it only afterwards.
    std::string pattern = (fs::temp_directory_path() / "glisse-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Prefs::Report Capture() {
    // The callback holds the fixture's address, so a store given it must close before the fixture
    // goes. Stores local to a test body do.
    return [this](const std::string& message) { reports_.push_back(message); };
  }

  fs::path dir_;
  // Collects messages from all the stores opened with Capture() in one test, so counts add up
  // across reopenings unless the test clears it.
  std::vector<std::string> reports_;
};

TEST_F(PrefsTest, AbsentKeysWrongTypesAndEmptyKeysReadAsDefaults) {
  Prefs memory;
  EXPECT_FALSE(memory.HasKey("COINS"));
  EXPECT_EQ(memory.GetInt("COINS"), 0);
  EXPECT_EQ(memory.GetInt("POWERUP_BOMB", 1), 1);
  EXPECT_EQ(memory.GetFloat("VOLUME", 0.5f), 0.5f);
  EXPECT_EQ(memory.GetString("TIMED_REWARD_TIME", "none"), "none");

  {
    Prefs prefs(dir_, Capture());
    prefs.SetString("KEY", "text");
    EXPECT_TRUE(prefs.HasKey("KEY"));
    // Text read as a number gives the caller's default; no conversion is tried and, as the count
    // below shows, nothing is reported.
    EXPECT_EQ(prefs.GetInt("KEY", 7), 7);
    EXPECT_EQ(prefs.GetFloat("KEY", 2.0f), 2.0f);
    prefs.SetInt("KEY", 3);  // a new type replaces the old value
    EXPECT_EQ(prefs.GetString("KEY", "gone"), "gone");

    // An empty key is refused with a report and is not stored. It accounts for the single message
    // expected here and after reopening.
    prefs.SetInt("", 5);
    EXPECT_FALSE(prefs.HasKey(""));
    EXPECT_EQ(reports_.size(), 1u);
  }

  Prefs reopened(dir_, Capture());
  EXPECT_EQ(reopened.GetInt("KEY"), 3);
  EXPECT_EQ(reopened.GetString("KEY", "gone"), "gone");
  EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(PrefsTest, EveryTypeRoundTripsAcrossReopen) {
  // Tabs, newlines and backslashes are what the file format itself uses to separate and escape, so
  // they must survive in keys as well as values. The last text imitates a save's own lines and
  // would be parsed as such if written raw.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"TIMED_REWARD_TIME", "2024-05-01 10:00:00"},
      {"clé été", "é É È ü 日本 🙂"},
      {"with\ttab", "a\tb\r\nc"},
      {"multi\nline", "\n"},
      {"back\\slash", "trailing\\"},
      {"  spaces  ", "  "},
      {"EMPTY", ""},
      {"LOOKS_LIKE_A_LINE", "int\tCOINS\t3\nglisse-prefs 1\n\\n"},
  };
  const std::vector<int> ints = {0, -1, 1, INT_MIN, INT_MAX};
  // Values that careless formatting would lose: 0.1f has no exact binary form, -0.0f has a sign
  // that == ignores, and 1e-38f and denorm_min lie below the smallest normal float.
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     1e-38f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::infinity()};
  {
    Prefs prefs(dir_, Capture());
    for (const auto& [key, value] : texts)
      prefs.SetString(key, value);
    for (std::size_t i = 0; i < ints.size(); ++i)
      prefs.SetInt("INT_" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
      prefs.SetFloat("FLOAT_" + std::to_string(i), floats[i]);
    }
  }
  Prefs prefs(dir_, Capture());
  // Checked after the reopening, so it covers both the writing and the reading.
  EXPECT_TRUE(reports_.empty());
  for (const auto& [key, value] : texts)
    EXPECT_EQ(prefs.GetString(key, "absent"), value) << key;
  for (std::size_t i = 0; i < ints.size(); ++i) {
    EXPECT_EQ(prefs.GetInt("INT_" + std::to_string(i)), ints[i]);
  }
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // The bits are compared because 0.0f == -0.0f would hide a lost sign. The NaN default matches
    // none of the stored values, so an absent key fails too.
    const float read = prefs.GetFloat("FLOAT_" + std::to_string(i), std::nanf(""));
    EXPECT_EQ(std::memcmp(&read, &floats[i], sizeof read), 0) << floats[i] << " read as " << read;
  }
}

TEST_F(PrefsTest, ReplacesTheFileWithoutLeavingTemporaryFiles) {
  // Both leftovers, with and without a suffix, must be gone by the end, while the folder created
  // next must stay with its contents.
  WriteFile(dir_ / "prefs.txt.tmp", "a write that was cut short");
  WriteFile(dir_ / "prefs.txt.tmp-a1b2c3", "another write that was cut short");
  // Nor is a folder in the way of a temporary name: writes go to names of their own.
  fs::create_directories(dir_ / "prefs.txt.tmp-folder" / "kept");
  Prefs prefs(dir_, Capture());
  // Twenty commits over four keys give any temporary file that is not renamed or removed many
  // chances to show up in the listing.
  for (int i = 0; i < 20; ++i) {
    prefs.SetInt("LEVELGROUP_UNLOCKED_" + std::to_string(i % 4), i);
    prefs.Commit();
  }
  EXPECT_EQ(FileNames(dir_), (std::set<std::string>{"prefs.txt", "prefs.txt.tmp-folder"}));
  // rfind with position 0 matches only at the start, so this is a test for the header as a prefix.
  EXPECT_EQ(ReadFile(dir_ / "prefs.txt").rfind("glisse-prefs 1\n", 0), 0u);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndReported) {
  // In order: no content, no header, another header number, no final newline, letters after a
  // number, an unknown type, an unknown escape, a repeated key, a missing value and an empty key.
  // A file is refused whole: with the repeated key, even the valid first line for A must not be
  // loaded.
  const std::vector<std::string> damaged = {
      "",
      "garbage\n",
      "glisse-prefs 2\nint\tA\t1\n",
      "glisse-prefs 1\nint\tA\t1",  // cut off before its final newline
      "glisse-prefs 1\nint\tA\t12x\n",
      "glisse-prefs 1\nbool\tA\t1\n",
      "glisse-prefs 1\ntext\tA\tbad \\q escape\n",
      "glisse-prefs 1\nint\tA\t1\nint\tA\t2\n",
      "glisse-prefs 1\nint\tA\n",
      "glisse-prefs 1\nint\t\t1\n",
  };
  for (const std::string& contents : damaged) {
    SCOPED_TRACE(contents);
    // Starting from an empty folder lets each pass expect exactly two names afterwards: the new
    // save and the copy kept aside.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    WriteFile(dir_ / "prefs.txt", contents);
    reports_.clear();
    {
      Prefs prefs(dir_, Capture());
      EXPECT_FALSE(prefs.HasKey("A"));
      // This change makes the store write a new prefs.txt when the scope ends, beside the damaged
      // copy.
      prefs.SetInt("B", 2);
    }
    ASSERT_EQ(reports_.size(), 1u);
    std::set<std::string> names = FileNames(dir_);
    ASSERT_EQ(names.size(), 2u);
    // Picks whichever of the two names is not prefs.txt, since the rest of the kept name is
    // generated.
    const std::string aside = *names.begin() == "prefs.txt" ? *names.rbegin() : *names.begin();
    EXPECT_EQ(aside.rfind("prefs.txt.damaged-", 0), 0u);
    EXPECT_NE(reports_[0].find(aside), std::string::npos) << reports_[0];
    EXPECT_EQ(ReadFile(dir_ / aside), contents);
    // Reopening must find a good file: B is there and the report count stays at one.
    EXPECT_EQ(Prefs(dir_, Capture()).GetInt("B"), 2);
    EXPECT_EQ(reports_.size(), 1u);
  }
  // A second damage within the same second must not overwrite the first kept copy.
  WriteFile(dir_ / "prefs.txt", "again\n");
  Prefs again(dir_, Capture());
  // Contents are compared because the names are generated. The folder still holds the last pass's
  // kept copy, and nothing is set in `again`, so no new save joins the two.
  std::multiset<std::string> kept;
  for (const std::string& name : FileNames(dir_))
    kept.insert(ReadFile(dir_ / name));
  EXPECT_EQ(kept, (std::multiset<std::string>{damaged.back(), "again\n"}));
}

TEST_F(PrefsTest, AFileFarLargerThanAnySaveIsKeptAsideAndReported) {
  // The padding alone fills the limit; the 15-byte header line, the 9 bytes before the padding and
  // the final newline put the file 25 bytes over. It is well formed otherwise, so its size is the
  // sole reason to refuse it.
  const std::string huge =
      "glisse-prefs 1\ntext\tPAD\t" + std::string(engine::kMaxSaveBytes, 'a') + "\n";
  WriteFile(dir_ / "prefs.txt", huge);
  {
    Prefs prefs(dir_, Capture());
    EXPECT_FALSE(prefs.HasKey("PAD"));
    prefs.SetInt("COINS", 1);
  }
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("far more than any save"), std::string::npos) << reports_[0];
  EXPECT_EQ(FileNames(dir_).size(), 2u);
  EXPECT_EQ(ReadFile(dir_ / "prefs.txt"), "glisse-prefs 1\nint\tCOINS\t1\n");
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsReportedAndLeftInPlace) {
  const std::string saved = "glisse-prefs 1\nint\tCOINS\t10\n";
  WriteFile(dir_ / "prefs.txt", saved);
  // The save loses its read permission; root reads whatever the permissions say, so the
  // child drops to an unprivileged user first. The folder stays open to that user, who
  // must still be able to lock it and write there. The child reports what it saw through
  // its exit status.
  fs::permissions(dir_, fs::perms::all);
  fs::permissions(dir_ / "prefs.txt", fs::perms::none);
  // The child must leave through _exit: returning would run the fixture's teardown there and
  // delete the folder under the parent. _exit also skips destructors, hence the explicit Commit.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group is dropped first, because after setuid the process no longer has the right to
    // change it. Status 2 marks a failure to drop, apart from 1 for a wrong result.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    // A local list, because after fork the child's reports_ is a copy the parent cannot see.
    std::vector<std::string> reports;
    Prefs prefs(dir_, [&](const std::string& r) { reports.push_back(r); });
    prefs.SetInt("COINS", 0);
    prefs.Commit();
    const bool told = reports.size() == 1 && reports[0].find("cannot read it") != std::string::npos;
    _exit(told && prefs.GetInt("COINS") == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Read permission must come back before ReadFile below, which would otherwise see an empty
  // string when the test does not run as root.
  fs::permissions(dir_ / "prefs.txt", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "not reported as unreadable";
  EXPECT_EQ(FileNames(dir_), std::set<std::string>{"prefs.txt"}) << "nothing moved aside";
  EXPECT_EQ(ReadFile(dir_ / "prefs.txt"), saved) << "nothing written over it";
}

TEST_F(PrefsTest, ALinkedSaveIsWrittenThroughItsLink) {
  fs::create_directories(dir_ / "elsewhere");
  fs::create_directories(dir_ / "data");
  // A relative target is resolved from the link's own folder, data, so this points at
  // elsewhere/save.txt, which does not exist yet.
  fs::create_symlink("../elsewhere/save.txt", dir_ / "data" / "prefs.txt");
  {
    Prefs prefs(dir_ / "data", Capture());  // the link leads nowhere yet: a first start
    prefs.SetInt("COINS", 100);
  }
  {
    Prefs prefs(dir_ / "data", Capture());
    EXPECT_EQ(prefs.GetInt("COINS"), 100);
    prefs.SetInt("COINS", 200);
  }
  // Renaming a temporary file onto the link itself would turn it into a plain file and leave the
  // target stale.
  EXPECT_TRUE(fs::is_symlink(dir_ / "data" / "prefs.txt"));
  EXPECT_EQ(ReadFile(dir_ / "elsewhere" / "save.txt"), "glisse-prefs 1\nint\tCOINS\t200\n");
  EXPECT_EQ(FileNames(dir_ / "elsewhere"), std::set<std::string>{"save.txt"});
  EXPECT_TRUE(reports_.empty());
}

TEST_F(PrefsTest, ASecondGameOnTheFolderIsToldItIsInUseAndWritesNothing) {
  // The child sends "r" once its first save is done, and the parent sends "g" once the second
  // store has tried to write. The blocking reads fix this order without sleeps.
  int toParent[2], toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    // Any report ends the child with status 3, which the parent's exit check turns into a failure.
    Prefs prefs(dir_, [](const std::string&) { _exit(3); });
    prefs.SetInt("COINS", 5);
    prefs.Commit();
    char go = 0;
    if (write(toParent[1], "r", 1) != 1 || read(toChild[0], &go, 1) != 1) _exit(4);
    prefs.SetInt("COINS", 6);
    prefs.Commit();
    _exit(0);
  }
  char ready = 0;
  ASSERT_EQ(read(toParent[0], &ready, 1), 1);
  {
    Prefs second(dir_, Capture());
    EXPECT_TRUE(second.InUseElsewhere());
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("another game"), std::string::npos) << reports_[0];
    second.SetInt("SOUND", 1);
    second.Commit();
    ASSERT_EQ(write(toChild[1], "g", 1), 1);
    int status = 0;
    // Waiting inside the scope keeps the second store open until the first game has gone. Its
    // closing, with the lock now free, must still not write SOUND.
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  Prefs next(dir_, Capture());
  EXPECT_FALSE(next.InUseElsewhere()) << "the lock goes with the game that held it";
  EXPECT_EQ(next.GetInt("COINS"), 6);
  EXPECT_FALSE(next.HasKey("SOUND"));
  EXPECT_EQ(reports_.size(), 1u);
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
    close(fd);
}

TEST_F(PrefsTest, StoredNumbersOutOfRangeReadAsTheNearestBoundReportedOnce) {
  WriteFile(dir_ / "prefs.txt", "glisse-prefs 1\nint\tLOW\t-5\nint\tHIGH\t2147483647\n");
  Prefs prefs(dir_, Capture());
  // The arguments are key, default, lowest and highest: -5 in 0 to 26 gives 0. HIGH tells a bound
  // from the default, as it must give 1000 and not 1.
  EXPECT_EQ(prefs.GetIntInRange("LOW", 0, 0, 26), 0);
  EXPECT_EQ(prefs.GetIntInRange("LOW", 0, 0, 26), 0);
  EXPECT_EQ(prefs.GetIntInRange("HIGH", 1, 0, 1000), 1000);
  EXPECT_EQ(prefs.GetIntInRange("ABSENT", 1, 0, 1000), 1);
  EXPECT_EQ(prefs.GetInt("HIGH"), INT_MAX) << "the stored value itself is left as it is";
  // Three out-of-range reads but two messages, one per key, with LOW's first.
  ASSERT_EQ(reports_.size(), 2u);
  EXPECT_NE(reports_[0].find("LOW (-5)"), std::string::npos) << reports_[0];
}

TEST_F(PrefsTest, UncreatableFolderIsReportedOnceAndValuesStayInMemory) {
  // A plain file stands where the parent folder should be, so creating the folder fails even for
  // root.
  WriteFile(dir_ / "not-a-folder", "x");
  Prefs prefs(dir_ / "not-a-folder" / "glisse", Capture());
  for (int i = 0; i < 3; ++i)
    prefs.SetInt("COINS", i);
  EXPECT_EQ(prefs.GetInt("COINS"), 2);
  EXPECT_EQ(reports_.size(), 1u);
}

// A save kept in memory that counts its writes and fails them on demand.
struct TestStorage : engine::SaveStorage {
  // Kept apart from the storage because the store takes ownership of that. The shared pointer lets
  // a test inspect the save, or open it again through a second storage, after the first is
  // destroyed.
  struct State {
    std::optional<std::string> text;
    bool failWrites = false;
    // Counts attempts, including those that failWrites makes fail.
    int replaces = 0;
  };
  explicit TestStorage(std::shared_ptr<State> s) : state(std::move(s)) {}
  ReadResult Read() override {
    if (!state->text) return {};
    return {ReadResult::Status::kRead, *state->text, ""};
  }
  // An empty result means success; other text says what went wrong and is expected to appear in
  // the store's report. A failed write leaves the earlier text as it was.
  std::string Replace(const std::string& text) override {
    ++state->replaces;
    if (state->failWrites) return "the disk is full";
    state->text = text;
    return "";
  }
  SetAsideResult SetAside() override { return {false, "cannot"}; }
  std::string Name() const override { return "the test save"; }

  std::shared_ptr<State> state;
};

TEST_F(PrefsTest, ChangesReachTheStorageTogetherAtCommit) {
  auto state = std::make_shared<TestStorage::State>();
  {
    Prefs prefs(std::make_unique<TestStorage>(state), Capture());
    prefs.SetInt("LEVELGROUP_UNLOCKED_0", 2);
    prefs.SetInt("COINS", 200);
    EXPECT_EQ(state->replaces, 0);
    prefs.Commit();
    EXPECT_EQ(state->replaces, 1);
    // Keys come out sorted, not in the order they were set, so the whole text can be compared.
    EXPECT_EQ(state->text, "glisse-prefs 1\nint\tCOINS\t200\nint\tLEVELGROUP_UNLOCKED_0\t2\n");
    prefs.Commit();  // nothing changed since
    EXPECT_EQ(state->replaces, 1);
    prefs.SetInt("SOUND", 1);
  }
  EXPECT_EQ(state->replaces, 2) << "a change still pending is written when the store closes";
  EXPECT_EQ(Prefs(std::make_unique<TestStorage>(state)).GetInt("SOUND"), 1);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(PrefsTest, FailedWritesAreReportedOnceAndNothingIsLostOnceWritingWorks) {
  auto state = std::make_shared<TestStorage::State>();
  state->text = "glisse-prefs 1\nint\tCOINS\t10\n";
  Prefs prefs(std::make_unique<TestStorage>(state), Capture());
  // Set after opening, so the store has already loaded COINS 10 when writes begin to fail.
  state->failWrites = true;
  for (int i = 0; i < 3; ++i) {
    prefs.SetInt("POWERUP_BOMB", i);
    prefs.Commit();
  }
  prefs.SetInt("COINS", 20);
  prefs.Commit();
  // Four commits failed, with changes to two keys, yet they give one message.
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("the disk is full"), std::string::npos) << reports_[0];
  EXPECT_EQ(state->text, "glisse-prefs 1\nint\tCOINS\t10\n");
  EXPECT_EQ(prefs.GetInt("POWERUP_BOMB"), 2);

  state->failWrites = false;
  prefs.SetInt("SOUND", 1);
  prefs.Commit();
  // A write carries the full state, so the first one that works also brings COINS 20 and
  // POWERUP_BOMB 2, whose own commits failed.
  EXPECT_EQ(state->text, "glisse-prefs 1\nint\tCOINS\t20\nint\tPOWERUP_BOMB\t2\nint\tSOUND\t1\n");
  EXPECT_EQ(reports_.size(), 1u);
}

TEST(DefaultDataDirectoryTest, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  // XDG_DATA_HOME counts only when it is an absolute path; empty, relative and unset values all
  // fall back to HOME.
  const std::vector<Case> cases = {
      {"/data", "/home/ana", "/data/glisse"},
      {"", "/home/ana", "/home/ana/.local/share/glisse"},
      {"relative/path", "/home/ana", "/home/ana/.local/share/glisse"},
      {nullptr, "/home/ana", "/home/ana/.local/share/glisse"},
  };
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied into strings, because the pointers from getenv may stop being valid once setenv changes
  // the variable.
  const std::optional<std::string> savedXdg =
      oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
  const std::optional<std::string> savedHome =
      oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
  for (const Case& c : cases) {
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(engine::DefaultDataDirectory(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  // The environment belongs to the whole process, so later tests would otherwise see the last
  // case's values.
  savedXdg ? setenv("XDG_DATA_HOME", savedXdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
  savedHome ? setenv("HOME", savedHome->c_str(), 1) : unsetenv("HOME");
}

// The crash test writes one key per step, cycling through keys of every type. Step s stores
// s in key s % kKeyCount, so a file that holds the state after exactly some step S is one
// where every key holds the last step S or before that used it.
constexpr int kKeyCount = 6;
const std::string kCrashKeys[kKeyCount] = {
    "LEVELGROUP_UNLOCKED_0", "VOLUME", "clé\tétrange", "COINS", "ratio", "multi\nligne"};

// The type follows step % 3. As kKeyCount is a multiple of 3, a key keeps its type for good: steps
// 1, 7 and 13 all write a float to key 1.
void WriteStep(Prefs& prefs, int step) {
  const std::string& key = kCrashKeys[step % kKeyCount];
  switch (step % 3) {
    case 0:
      prefs.SetInt(key, step);
      break;
    case 1:
      prefs.SetFloat(key, static_cast<float>(step) + 0.5f);
      break;
    default:
      prefs.SetString(key, "étape " + std::to_string(step) + "\n\tfin");
  }
}

// The step a key holds, nullopt when absent, -1 when its value is not one a step writes.
std::optional<int> ReadStep(const Prefs& prefs, int keyIndex) {
  const std::string& key = kCrashKeys[keyIndex];
  if (!prefs.HasKey(key)) return std::nullopt;
  switch (keyIndex % 3) {
    case 0:
      return prefs.GetInt(key, -1);
    case 1:
      // Undoes the half added on writing: step 7 is stored as 7.5 and read back as 7.
      return static_cast<int>(prefs.GetFloat(key, -1.5f) - 0.5f);
    default: {
      const std::string text = prefs.GetString(key);
      const std::string prefix = "étape ", suffix = "\n\tfin";
      if (text.rfind(prefix, 0) != 0 || !text.ends_with(suffix)) return -1;
      return std::atoi(
          text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()).c_str());
    }
  }
}

// The highest step held by any key, or -1 for an empty save, which makes the next step 0.
int LastStep(const Prefs& prefs) {
  int last = -1;
  for (int k = 0; k < kKeyCount; ++k)
    last = std::max(last, ReadStep(prefs, k).value_or(-1));
  return last;
}

[[noreturn]] void WriteForever(const fs::path& dir) {
  Prefs prefs(dir, [](const std::string&) { _exit(3); });
  // Resumes after the last step on disk, so successive writers continue one sequence. A commit per
  // step means the file should move from one whole step to the next.
  for (int step = LastStep(prefs) + 1;; ++step) {
    WriteStep(prefs, step);
    prefs.Commit();
  }
}

TEST_F(PrefsTest, SurvivesBeingKilledAtAnyMoment) {
  // The fixed seed repeats the delays, though where a kill lands still depends on scheduling.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMicroseconds(0, 8000);
  int previousLast = -1;
  // 200 kills, and more on a disk so slow that the writer has barely started by then.
  constexpr int kEnoughSteps = 2 * kKeyCount;
  for (int round = 0; round < 200 || (previousLast < kEnoughSteps && round < 2000); ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteForever(dir_);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the store is opened, since a living writer would still hold
    // the folder and change the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: a problem was reported";

    Prefs prefs(dir_, Capture());
    ASSERT_TRUE(reports_.empty()) << "round " << round << ": " << reports_[0];
    const int last = LastStep(prefs);
    ASSERT_GE(last, previousLast) << "round " << round << " lost a completed write";
    for (int k = 0; k < kKeyCount; ++k) {
      // The last step up to `last` that wrote key k, or none yet.
      const int expected = last - ((last - k) % kKeyCount + kKeyCount) % kKeyCount;
      const std::optional<int> held = ReadStep(prefs, k);
      if (expected < 0) {
        EXPECT_FALSE(held.has_value()) << "round " << round << ", key " << k;
      } else {
        EXPECT_EQ(held, expected) << "round " << round << ", key " << k;
      }
    }
    previousLast = last;
  }
  EXPECT_GE(previousLast, kEnoughSteps) << "the writer never got far enough to test anything";
  // Nothing is written after the last kill, so opening the store must itself have cleared any
  // temporary file the writer left.
  EXPECT_EQ(FileNames(dir_), std::set<std::string>{"prefs.txt"});
}

}  // namespace
