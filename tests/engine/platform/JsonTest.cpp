/*
 * Checks how records are turned into JSON text and read back. A record names its fields once in
 * Reflect, and that one list serves both writing and reading, so its order is also the order in
 * the text. Reading works on an existing record: fields the text leaves out keep their values,
 * while values of a wrong type are skipped and reported with their path. The later tests use
 * Json::Parse and Json::Dump directly on trees of values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Json.h"

using engine::Field;
using engine::FieldVisitor;
using engine::Json;

namespace {

struct Badge {
  std::string Title;
  int32_t Rank = 0;
  void Reflect(FieldVisitor& v) {
    Field(v, "Title", Title);
    Field(v, "Rank", Rank);
  }
  bool operator==(const Badge&) const = default;
};

// Written as its number, so the value of an enumerator is part of the stored text and must not
// change once texts exist.
enum class Mode { Brawl = 0, Swarm = 6 };

struct Profile {
  std::string Name = "Player";
  int32_t Level = 1;
  int64_t Score = 0;
  double Time = 0;
  float Volume = 0.1f;
  bool Vip = false;
  Mode LastMode = Mode::Brawl;
  std::vector<int32_t> Scores;
  Badge Best;
  std::vector<Badge> History;
  engine::Vec2 Spot{0, 0};
  engine::Color Tint{1, 1, 1, 1};
  // Stays null throughout these tests and appears in the text as null.
  engine::SceneObject* Owner = nullptr;

  void Reflect(FieldVisitor& v) {
    Field(v, "Name", Name);
    Field(v, "Level", Level);
    Field(v, "Score", Score);
    Field(v, "Time", Time);
    Field(v, "Volume", Volume);
    Field(v, "Vip", Vip);
    Field(v, "LastMode", LastMode);
    Field(v, "Scores", Scores);
    Field(v, "Best", Best);
    Field(v, "History", History);
    Field(v, "Spot", Spot);
    Field(v, "Tint", Tint);
    Field(v, "Owner", Owner);
  }
  bool operator==(const Profile&) const = default;
};

// Each field except Owner differs from its default here, so a field lost while writing or reading
// makes the comparison with a fresh record fail.
Profile FilledProfile() {
  Profile p;
  p.Name = "玩家\"one\"";
  p.Level = 12;
  // Too large for 32 bits, so it shows that the whole 64-bit value survives.
  p.Score = 9000000000;
  p.Time = 2.5;
  p.Volume = 0.3f;
  p.Vip = true;
  p.LastMode = Mode::Swarm;
  p.Scores = {3, -1, 7};
  p.Best = {"gold", 2};
  p.History = {{"bronze", 5}, {"silver", 4}};
  p.Spot = {1.5f, -2.0f};
  p.Tint = {0.5f, 0.25f, 0.0f, 1.0f};
  return p;
}

TEST(JsonRecordTest, WritesFieldsInDeclarationOrderWithoutWhitespace) {
  Profile fresh;
  // Whole floating-point values keep a ".0", and the float 0.1f is written as 0.1, without the
  // extra digits it would show when widened to double.
  EXPECT_EQ(Json::ToText(fresh),
            R"({"Name":"Player","Level":1,"Score":0,"Time":0.0,"Volume":0.1,"Vip":false,)"
            R"("LastMode":0,"Scores":[],"Best":{"Title":"","Rank":0},"History":[],)"
            R"("Spot":{"x":0.0,"y":0.0},"Tint":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},"Owner":null})");
}

TEST(JsonRecordTest, NonAsciiIsEscapedOnlyWhenAsked) {
  Badge badge{"玩家😀", 1};
  // Escapes are UTF-16 units, so a character above U+FFFF needs two. For U+1F600, subtracting
  // 0x10000 leaves 0xF600; its upper ten bits give d83d and its lower ten give de00.
  EXPECT_EQ(Json::ToText(badge, true), R"({"Title":"\u73a9\u5bb6\ud83d\ude00","Rank":1})");
  EXPECT_EQ(Json::ToText(badge, false), "{\"Title\":\"玩家😀\",\"Rank\":1}");
}

TEST(JsonRecordTest, ATextReadsBackIntoEqualRecord) {
  Profile original = FilledProfile();
  for (bool escaped : {false, true}) {
    Profile copy;
    Json::ReadResult result = Json::FromText(Json::ToText(original, escaped), copy);
    // The streamed message is evaluated only when the check fails, so front() is not called on the
    // empty error list of a good read.
    EXPECT_TRUE(result.ok()) << result.errors.front();
    EXPECT_EQ(copy, original);
  }
}

// Has no equality operator, so the test compares its members one by one.
struct Look {
  engine::Gradient Colors;
  engine::Curve Width;
  engine::Vec3 Offset{0, 0, 0};
  void Reflect(FieldVisitor& v) {
    Field(v, "Colors", Colors);
    Field(v, "Width", Width);
    Field(v, "Offset", Offset);
  }
};

TEST(JsonRecordTest, GradientsCurvesAndVectorsReadBackEqual) {
  Look original;
  original.Colors.SetKeys({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 0.75f}},
                          {{1.0f, 0.0f}, {0.2f, 1.0f}});
  original.Colors.mode = engine::Gradient::Mode::Fixed;
  original.Width.SetKeys({{0.0f, 1.0f}, {0.5f, 0.25f}, {1.0f, 0.0f}});
  original.Offset = {1, 2, -3};
  Look copy;
  ASSERT_TRUE(Json::FromText(Json::ToText(original), copy).ok());
  EXPECT_EQ(copy.Colors, original.Colors);
  EXPECT_EQ(copy.Width, original.Width);
  EXPECT_EQ(copy.Offset, original.Offset);
}

TEST(JsonRecordTest, MissingNullAndUnknownNamesKeepTheCurrentValues) {
  Profile p = FilledProfile();
  // Best is merged, not replaced: Rank becomes 9 while Title stays "gold". The null for Name and
  // the unknown Extra are passed over without an error.
  Json::ReadResult result =
      Json::FromText(R"({"Level":30,"Name":null,"Extra":[1,2],"Best":{"Rank":9}})", p);
  EXPECT_TRUE(result.ok());
  Profile expected = FilledProfile();
  expected.Level = 30;
  expected.Best.Rank = 9;
  EXPECT_EQ(p, expected);
}

TEST(JsonRecordTest, ListsTakeTheLengthOfTheText) {
  Profile p = FilledProfile();
  // Elements that already exist are read over in place, and only added ones start from defaults.
  // History[0] keeps "bronze" and takes rank 1, History[1] keeps rank 4 and takes "new", and the
  // third is a default Badge.
  ASSERT_TRUE(Json::FromText(R"({"Scores":[],"History":[{"Rank":1},{"Title":"new"},{}]})", p).ok());
  EXPECT_TRUE(p.Scores.empty());
  ASSERT_EQ(p.History.size(), 3u);
  EXPECT_EQ(p.History[0], (Badge{"bronze", 1}));
  EXPECT_EQ(p.History[1], (Badge{"new", 4}));
  EXPECT_EQ(p.History[2], Badge{});
}

TEST(JsonRecordTest, WrongTypesKeepTheValueAndAreReportedByPath) {
  Profile p = FilledProfile();
  // A wrong value does not end the read: Best.Title is still taken after five earlier errors. A
  // list or object of the wrong kind leaves the whole field as it was.
  Json::ReadResult result =
      Json::FromText(R"({"Name":5,"Level":"high","Time":"soon","Vip":1,"Scores":[1,"two",3],)"
                     R"("Best":{"Title":"ok","Rank":2.5},"History":{"Title":"x"},"Spot":[1,2]})",
                     p);
  Profile expected = FilledProfile();
  expected.Scores = {1, -1, 3};  // the list takes the text's length; "two" keeps -1
  expected.Best.Title = "ok";
  EXPECT_EQ(p, expected);
  const std::vector<std::string> wrong = {
      "Name: expected a string, found an integer",
      "Level: expected an integer, found a string",
      "Time: expected a number in range, found a string",
      "Vip: expected true or false, found an integer",
      "Scores[1]: expected an integer, found a string",
      "Best.Rank: expected an integer, found a number with a fraction",
      "History: expected a list, found an object",
      "Spot: expected an object, found a list",
  };
  EXPECT_EQ(result.errors, wrong);
}

struct IntegerCase {
  const char* text;
  bool accepted;
  int32_t level;
};

TEST(JsonRecordTest, NumbersMustFitTheirField) {
  // What counts is the value and not its spelling: 4.0 has no fraction and is accepted, while 1e10
  // is whole but outside 32 bits. Refused rows leave Level at its default of 1. The lowest value
  // is spelled as a subtraction because 2147483648 does not fit an int.
  const IntegerCase cases[] = {
      {R"({"Level":2147483647})", true, 2147483647},
      {R"({"Level":-2147483648})", true, -2147483647 - 1},
      {R"({"Level":2147483648})", false, 1},
      {R"({"Level":-2147483649})", false, 1},
      {R"({"Level":18446744073709551615})", false, 1},
      {R"({"Level":4.0})", true, 4},
      {R"({"Level":1e10})", false, 1},
      {R"({"Level":4.5})", false, 1},
  };
  for (const IntegerCase& c : cases) {
    Profile p;
    EXPECT_EQ(Json::FromText(c.text, p).ok(), c.accepted) << c.text;
    EXPECT_EQ(p.Level, c.level) << c.text;
  }
  Profile p;
  EXPECT_TRUE(Json::FromText(R"({"Score":9223372036854775807})", p).ok());
  EXPECT_EQ(p.Score, 9223372036854775807);
  EXPECT_FALSE(Json::FromText(R"({"Volume":1e300})", p).ok()) << "too large for a float";
  EXPECT_EQ(p.Volume, 0.1f);
  // The same number that was refused for the float above is accepted here, since a double reaches
  // about 1.8e308 and a float only about 3.4e38.
  EXPECT_TRUE(Json::FromText(R"({"Time":1e300})", p).ok());
  EXPECT_EQ(p.Time, 1e300);
}

TEST(JsonRecordTest, TextThatIsNotARecordIsReportedAndChangesNothing) {
  // The first two are valid JSON but not objects, and the last two cannot be parsed. Both kinds
  // give exactly one error.
  for (const char* text : {"[1,2]", "\"text\"", "{\"Level\":", ""}) {
    Profile p = FilledProfile();
    Json::ReadResult result = Json::FromText(text, p);
    ASSERT_EQ(result.errors.size(), 1u) << text;
    EXPECT_FALSE(result.errors.front().empty());
    EXPECT_EQ(p, FilledProfile()) << text;
  }
}

TEST(JsonParseTest, KeepsKeyOrderAndReadsATreeOfValues) {
  Json::Value tree;
  std::string error;
  ASSERT_TRUE(Json::Parse(R"({"z":1,"a":[true,null,"s"],"m":{"k":2.5}})", tree, error));
  // A tree that sorted its keys would begin with "a".
  EXPECT_EQ(tree.begin().key(), "z");
  EXPECT_EQ(tree["a"][2], "s");
  EXPECT_EQ(tree["m"]["k"], 2.5);
  EXPECT_EQ(Json::Dump(tree), R"({"z":1,"a":[true,null,"s"],"m":{"k":2.5}})");
}

TEST(JsonParseTest, BadTextGivesAnErrorInsteadOfThrowing) {
  // The last text is well formed, with 300 lists inside an object, so only a limit on depth can
  // refuse it. The 100000 open brackets would strain a parser that recurses without such a limit.
  const std::string bad[] = {
      "",
      "{",
      "[1,]",
      "{\"a\":1} trailing",
      "\"\xFF\"",
      std::string(100000, '['),
      "{\"a\":" + std::string(300, '[') + std::string(300, ']') + "}",
  };
  for (const std::string& text : bad) {
    // Starts as a number so that finding null afterwards proves that a failed Parse resets the
    // tree.
    Json::Value tree = 5;
    std::string error;
    EXPECT_FALSE(Json::Parse(text, tree, error)) << text.substr(0, 20);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(tree.is_null());
  }
}

TEST(JsonParseTest, BracketsInsideStringsDoNotCountAsNesting) {
  // The escaped quote after the brackets must not be taken for the end of the string, or the rest
  // of the text would be misread. A depth count that ignored strings would see 1001 levels here.
  std::string text = "[\"" + std::string(1000, '[') + "\\\"" + "\"]";
  Json::Value tree;
  std::string error;
  EXPECT_TRUE(Json::Parse(text, tree, error)) << error;
}

TEST(JsonParseTest, DumpReplacesBrokenUtf8InsteadOfThrowing) {
  // The byte FF cannot occur in UTF-8, so Dump writes the replacement character U+FFFD in its
  // place, which is EF BF BD in bytes.
  Json::Value tree = std::string("ab\xFF");
  EXPECT_EQ(Json::Dump(tree), "\"ab\xEF\xBF\xBD\"");
}

}  // namespace
