// The item save record: the six-field text, reading back what was written, entries written by a
// comma-decimal device, and what counts as no record.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <unistd.h>

#include "items/HouseFixture.h"
#include "platform/storage/PrefStore.h"

namespace casita::test {
namespace {

class SavedDataTest : public HouseWorld {
 protected:
  SavedDataTest() {
    MakeRoom("LivingRoom");
    MakeRoom("Kitchen");
    kitchen = MakeRoom("Bathroom", true);  // sibling index 2
    Step();
  }
  Room kitchen;
};

TEST_F(SavedDataTest, WritesSixFieldsWithTheCurrentRoomIndexAndFlushes) {
  ItemSavedData d;
  d.itemId = 7;
  d.SaveData({1.5f, -2.25f, 0}, false, -1);
  EXPECT_EQ(PlayerPrefs::GetString("AAA7"), "1.5#-2.25#0#0#-1#2");
  EXPECT_EQ(d.currentZonaId, 2);
  d.SaveData({0.1f, 12345678.0f, 0.00001f}, true, 4);
  EXPECT_EQ(PlayerPrefs::GetString("AAA7"), "0.1#1.234568E+07#1E-05#1#4#2");
}

// Every field at its longest: the key and the text are put together in place, and must be
// whole.
TEST_F(SavedDataTest, FieldsAtTheirLongestAreWrittenWhole) {
  constexpr int kMin = std::numeric_limits<int>::min();
  ItemSavedData d;
  d.itemId = kMin;
  d.SaveDataAt(kMin, {-1.175494e-38f, -3.402823e+38f, -std::numeric_limits<float>::denorm_min()}, true, kMin);
  EXPECT_EQ(PlayerPrefs::GetString("AAA-2147483648"),
            "-1.175494E-38#-3.402823E+38#-1.401298E-45#1#-2147483648#-2147483648");
  d.itemId = std::numeric_limits<int>::max();
  d.SaveDataAt(7, {-0.0f, 1e-7f, 123456789.0f}, false, -1);
  EXPECT_EQ(PlayerPrefs::GetString("AAA2147483647"), "-0#1E-07#1.234568E+08#0#-1#7");
}

// A write of an item's entry outside a hand removes that item's hand record, however the record
// came (written by a hand drop, by the store directly, read from the file) and whatever other
// hand records there are; the others stay.
TEST_F(SavedDataTest, AWriteOutsideAHandRemovesOnlyThatItemsHandRecord) {
  ItemSavedData a, b;
  a.itemId = 4;
  b.itemId = 5;
  a.SaveData({0, 0, 0}, false, -1);  // no hand record anywhere yet
  EXPECT_FALSE(PlayerPrefs::HasKey(a.HeldKey()));
  PlayerPrefs::SetString(a.HeldKey(), "3#1#-1#0");
  PlayerPrefs::SetString(b.HeldKey(), "2#0#-1#0");
  a.SaveData({1, 0, 0}, false, -1);
  EXPECT_FALSE(PlayerPrefs::HasKey(a.HeldKey()));
  EXPECT_TRUE(PlayerPrefs::HasKey(b.HeldKey()));
  b.SaveData({1, 0, 0}, false, -1);
  EXPECT_FALSE(PlayerPrefs::HasKey(b.HeldKey()));
  // None left: a record that turns up after that is still found.
  PlayerPrefs::SetString(a.HeldKey(), "3#1#-1#0");
  a.SaveData({2, 0, 0}, false, -1);
  EXPECT_FALSE(PlayerPrefs::HasKey(a.HeldKey()));
  EXPECT_EQ(PlayerPrefs::GetString(a.Key()), "2#0#0#0#-1#2");
}

TEST_F(SavedDataTest, NegativeIdsKeepTheirSignInTheKey) {
  ItemSavedData d;
  d.itemId = -3;
  EXPECT_EQ(d.Key(), "AAA-3");
}

TEST_F(SavedDataTest, RecordReadsBackWhatWasWritten) {
  const Vec3 points[] = {{0, 0, 0}, {1.5f, -2.25f, 3}, {-0.1f, 0.3333333f, -7.5f}, {123456.7f, -9876543.0f, 1e-7f},
                         {3e12f, -4e-9f, 65.4321f}};
  for (const Vec3& p : points) {
    for (const bool inHolder : {false, true}) {
      ItemSavedData w;
      w.itemId = 11;
      w.SaveData(p, inHolder, inHolder ? 5 : -1);
      ItemSavedData r;
      r.itemId = 11;
      ASSERT_TRUE(r.LoadData()) << PlayerPrefs::GetString("AAA11");
      // Seven significant digits survive.
      EXPECT_NEAR(r.currentSavePoint.x, p.x, std::abs(p.x) * 1e-6f);
      EXPECT_NEAR(r.currentSavePoint.y, p.y, std::abs(p.y) * 1e-6f);
      EXPECT_NEAR(r.currentSavePoint.z, p.z, std::abs(p.z) * 1e-6f);
      EXPECT_EQ(r.currentIsInItemHolder, inHolder);
      EXPECT_EQ(r.currentItemHolder, inHolder ? 5 : -1);
      EXPECT_EQ(r.currentZonaId, 2);
    }
  }
}

// Texts that are not a record: LoadData says so and keeps the current fields.
class NoRecordTest : public SavedDataTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoRecordTest, LeavesTheFieldsUntouched) {
  ItemSavedData d;
  d.itemId = 3;
  d.currentSavePoint = {9, 8, 7};
  d.currentIsInItemHolder = true;
  d.currentItemHolder = 6;
  d.currentZonaId = 4;
  if (std::string(GetParam()) != "<missing>") PlayerPrefs::SetString("AAA3", GetParam());
  EXPECT_FALSE(d.LoadData());
  EXPECT_EQ(d.currentSavePoint, (Vec3{9, 8, 7}));
  EXPECT_TRUE(d.currentIsInItemHolder);
  EXPECT_EQ(d.currentItemHolder, 6);
  EXPECT_EQ(d.currentZonaId, 4);
}

INSTANTIATE_TEST_SUITE_P(Texts, NoRecordTest,
                         ::testing::Values("<missing>", "0", "", "1#2#3#0#-1", "1#2", "a#2#3#0#-1#0", "1#2#3#0#x#0",
                                           "1#2#3#0#-1#", "1.5.#2#3#0#-1#0", "1#2#3e99#0#-1#0", "nan#0#0#0#-1#0",
                                           "0#inf#0#0#-1#0", "0#0#-Infinity#0#-1#0", "0#0#0#0#--5#0",
                                           "0#0#0#0#-1#+-2", "0#0#0#0#--9223372036854775808#0"));

TEST_F(SavedDataTest, OnlyAOneInTheFourthFieldMeansInAHolder) {
  const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"true", false}, {"", false},
                                                {" 1", false}, {"2", false}};
  for (const auto& [field, expected] : cases) {
    PlayerPrefs::SetString("AAA1", std::string("0#0#0#") + field + "#-1#0");
    ItemSavedData d;
    d.itemId = 1;
    d.currentIsInItemHolder = !expected;
    ASSERT_TRUE(d.LoadData()) << field;
    EXPECT_EQ(d.currentIsInItemHolder, expected) << '"' << field << '"';
  }
}

TEST_F(SavedDataTest, ReadsEntriesOfACommaDecimalDeviceAndIgnoresExtraFields) {
  PlayerPrefs::SetString("AAA2", "1,5#-2,25# 3,125E-02 #1#4#5#extra#more");
  ItemSavedData d;
  d.itemId = 2;
  ASSERT_TRUE(d.LoadData());
  EXPECT_FLOAT_EQ(d.currentSavePoint.x, 1.5f);
  EXPECT_FLOAT_EQ(d.currentSavePoint.y, -2.25f);
  EXPECT_FLOAT_EQ(d.currentSavePoint.z, 0.03125f);
  EXPECT_TRUE(d.currentIsInItemHolder);
  EXPECT_EQ(d.currentItemHolder, 4);
  EXPECT_EQ(d.currentZonaId, 5);
}

TEST_F(SavedDataTest, DescribesItselfForTheLog) {
  ItemSavedData d;
  d.itemId = 12;
  d.intitialZonaId = 3;
  d.initialSavePoint = {1.26f, -0.04f, 7};
  EXPECT_EQ(d.ToString(), "Item ID :12 , ItemId :12 , Inital Zona ID3 , InitialPos(1.3, -0.0, 7.0)");
}

TEST_F(SavedDataTest, EachSaveIsOnDiskBeforeTheNextFrame) {
  const auto dir = std::filesystem::temp_directory_path() / ("casita-record-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "prefs.sqlite3").string();
  std::filesystem::remove(file);
  PlayerPrefs::Open(file);
  ItemSavedData d;
  d.itemId = 5;
  d.SaveData({0.5f, 1, 0}, false, -1);
  ASSERT_TRUE(PlayerPrefs::WaitUntilDurable());
  // A second look at the file, as a restarted game after a kill would see it.
  auto other = PrefStore::Open(file);
  EXPECT_EQ(other->GetString("AAA5"), "0.5#1#0#0#-1#2");
  other.reset();
  PlayerPrefs::OpenInMemory();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace casita::test
