/*
 * Pins down what the number, text, JSON and geometry helpers return at the edges of their input:
 * overflow, NaN, broken encodings, malformed or very large documents. Many tests run a table of
 * inputs and expected results through one loop, and print the input to tell which row failed. The
 * tests share no state and can run in any order. Some expected values depend on exact binary
 * rounding, so the literals should not be tidied.
 */
#include "platform/base/json.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"

namespace qm {
namespace {

using testing::ElementsAre;

TEST(Numbers, RealsBecomeIntegersByCuttingAndWrapping) {
    // The fraction is cut toward zero and the rest wraps modulo 2^32: 4294967301 is 2^32 + 5 and
    // gives 5, while 2^31 becomes INT32_MIN. 1e300 is a multiple of 2^32 and gives 0, as do NaN
    // and infinity.
    const std::pair<double, int> cases[] = {{2.9, 2}, {-2.9, -2},    {2147483648.0, INT32_MIN}, {4294967301.0, 5},
                                            {NAN, 0}, {INFINITY, 0}, {-4294967297.0, -1},       {1e300, 0}};
    for (const auto& [real, whole] : cases) EXPECT_EQ(toInt(real), whole) << real;
    // Unlike toInt, this stops at the end of the range.
    EXPECT_EQ(toInt64(1e300), INT64_MAX);
    EXPECT_EQ(roundToInt(2.5), 3);
    // Halves go up, not away from zero.
    EXPECT_EQ(roundToInt(-2.5), -2);
    // Adding 0.5 to this value gives exactly 1.0 in a double, so rounding by floor(x + 0.5) would
    // return 1.
    EXPECT_EQ(roundToInt(0.49999999999999994), 0);
    EXPECT_EQ(clampTo<double>(NAN, 1, 2), 1);
    // With the bounds crossed, the lower one wins; NaN above also ends at the lower bound.
    EXPECT_EQ(clampTo(5, 3, 1), 3);
    EXPECT_EQ(saturatingSum(425, INT32_MAX), INT32_MAX);
    EXPECT_EQ(saturatingSum(INT32_MIN, -1, -7), INT32_MIN);
    EXPECT_EQ(saturatingSum(INT32_MAX, INT32_MIN, 1), 0);
}

TEST(Numbers, TheSecondsBetweenTwoTimesHoldAtTheEndsOfTheRange) {
    struct Case {
        std::int32_t from, to, seconds;
    };
    // The result is to minus from, held within plus or minus INT32_MAX. From 1748788361 to
    // -2147483647 is -3896272008, which becomes -2147483647. INT32_MIN is not a possible result,
    // since it could not be negated.
    const Case cases[] = {{1748788361, 1748788421, 60},
                          {1748788421, 1748788361, -60},
                          {1748788361, -2147483647, -INT32_MAX},
                          {-2147483647, 1748788361, INT32_MAX},
                          {INT32_MIN, INT32_MAX, INT32_MAX},
                          {INT32_MAX, INT32_MIN, -INT32_MAX},
                          {INT32_MIN, INT32_MIN, 0},
                          {0, INT32_MIN, -INT32_MAX},
                          {-1, INT32_MIN, -INT32_MAX},
                          {1, INT32_MIN, -INT32_MAX},
                          {-5, -7, -2},
                          {0, INT32_MAX, INT32_MAX}};
    for (const auto& [from, to, seconds] : cases) {
        EXPECT_EQ(secondsBetween(from, to), seconds) << from << " to " << to;
        EXPECT_EQ(-secondsBetween(to, from), seconds) << to << " to " << from;
    }
    // A constant expression may not overflow a signed integer, so this also proves that the
    // difference is taken in a wider or otherwise guarded way.
    static_assert(secondsBetween(INT32_MIN, INT32_MAX) == INT32_MAX);
}

TEST(Numbers, PrintPlainlyAndParseLoosely) {
    const std::pair<double, std::string> printed[] = {
        {4.99, "4.99"}, {5, "5"}, {-0.0, "0"}, {1e15, "1000000000000000"}, {1e-7, "0.0000001"}, {NAN, "NaN"}};
    for (const auto& [value, text] : printed) EXPECT_EQ(numberText(value), text);
    // The half goes up here, where printf would usually round it to the even 2. Below, a value
    // that rounds to zero loses its minus.
    EXPECT_EQ(fixedText(2.5, 0), "3");
    EXPECT_EQ(fixedText(-0.001, 2), "0.00");

    // The whole text must be a number apart from outer spaces: an empty one reads as 0, a stray
    // character makes it NaN, and too large a value is infinite.
    const std::pair<const char*, const char*> parsed[] = {
        {" -1.5e2 ", "-150"}, {"", "0"},      {"0x1F", "31"}, {"+.5", "0.5"},
        {"1,5", "NaN"},       {"--1", "NaN"}, {"nan", "NaN"}, {"1e999", "Infinity"}};
    for (const auto& [text, value] : parsed) EXPECT_EQ(numberText(parseNumber(text)), value) << text;
    // These two read the number at the start and ignore what follows; parseInt also cuts the
    // fraction.
    EXPECT_EQ(parseFloat("12.5px"), 12.5);
    EXPECT_EQ(parseInt("-12.5px"), -12);
    EXPECT_TRUE(std::isnan(parseInt("px")));
}

TEST(Text, CountsAndCutsInSixteenBitUnits) {
    const std::string mixed = "aЖ😀z";
    // One unit each for a, Ж and z, two for the emoji.
    EXPECT_EQ(text::length(mixed), 5u);
    // Long plain runs are counted in words of eight bytes: a character after, inside or across one still counts as its
    // own units.
    for (const std::size_t run : {0, 7, 8, 9, 15, 16, 17}) {
        const std::string plain(run, 'x');
        EXPECT_EQ(text::length(plain), run);
        EXPECT_EQ(text::length(plain + mixed), run + 5) << run;
        EXPECT_EQ(text::length(plain + "😀" + plain), 2 * run + 2) << run;
    }
    EXPECT_EQ(text::substr(mixed, 1, 3), "Ж😀");
    // Three units would end in the middle of the emoji, so it is left out whole rather than cut in
    // half.
    EXPECT_EQ(text::substr(mixed, 0, 3), "aЖ");
    // Unit 3 is the emoji's second half, which is dropped in the same way.
    EXPECT_EQ(text::substr(mixed, 3), "z");
    EXPECT_EQ(text::substr(mixed, 9), "");
    EXPECT_EQ(text::toUtf8(text::toUtf16(mixed)), mixed);
    EXPECT_EQ(text::toUpper("ёж é"), "ЁЖ É");
    EXPECT_EQ(text::toLower("ЁЖ É"), "ёж é");
}

TEST(Text, BrokenInputReadsAsReplacementCharacters) {
    // Each invalid byte gets its own replacement, as does the lead byte cut off at the end.
    EXPECT_EQ(text::sanitized("a\xFF\xC0\x80z\xD0"), "a���z�");
    EXPECT_EQ(text::toUtf8(std::u16string{0xD83D, u'a'}), "�a");
}

TEST(Text, SplitsReplacesAndEscapes) {
    EXPECT_THAT(text::split("a,,b,", ","), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(text::split("aЖ", ""), ElementsAre("a", "Ж"));
    // The inserted text is not searched again, or this would never finish.
    EXPECT_EQ(text::replaceAll("aXa", "a", "aa"), "aaXaa");
    EXPECT_EQ(text::replaceFirst("aXa", "a", ""), "Xa");
    // An empty pattern matches nothing.
    EXPECT_EQ(text::replaceAll("a", "", "x"), "a");
    EXPECT_EQ(text::urlEncode("a b&Ж"), "a%20b%26%D0%96");
    // Percent signs without two hex digits after them stay as they are.
    EXPECT_EQ(text::urlDecode("a%20b%zz%4"), "a b%zz%4");
}

TEST(Json, KeepsOrderAndValuesThroughARoundTrip) {
    const std::string source =
        R"({"z":[1,-2.5,true,null,{}],"a":"Ж\"\\\n\u0001","t":1700000000000,"r":0.30000000000000004})";
    EXPECT_EQ(Json::parse(source).dump(), source);
    std::string after = "[";
    // Appends to the string, so the bracket already there must remain.
    Json::parse(source).dumpTo(after);
    Json::dumpText(after, "Ж\"\\\n\x01");
    EXPECT_EQ(after, "[" + source + Json("Ж\"\\\n\x01").dump());
    // Objects are equal whatever the order of their keys, and a leading byte order mark is
    // skipped.
    EXPECT_EQ(Json::object({{"b", 1}, {"a", Json::array({"x"})}}), Json::parse("\xEF\xBB\xBF{\"a\":[\"x\"],\"b\":1} "));
    EXPECT_EQ(Json(NAN).dump(), "null");

    auto nested = Json::parse(R"({"inner":{"k":"a text too long to be stored inline"}})");
    // Assigns a value from inside itself: the inner part must be taken before the old content is
    // released.
    nested = nested["inner"];
    EXPECT_EQ(nested.set("k", 1).set("n", 2).dump(), R"({"k":1,"n":2})");
}

TEST(Json, KeysKeepTheirTextsHoweverTheyAreEscaped) {
    // Keys that begin with an escape, hold one or are plain, several in one object and nested, so that a key read
    // in a passing buffer would show as another's text.
    const struct {
        std::string source, written;
    } cases[] = {
        {R"({"\nab":1,"\u0041":2,"x\ty":[{"\"":"\"v","\\":{"\u00e9t\u00e9":null}}],"p":"\u0041BC"})",
         R"({"\nab":1,"A":2,"x\ty":[{"\"":"\"v","\\":{"été":null}}],"p":"ABC"})"},
        {R"([{"\u0061":1,"\u0062":2,"\u0063":3,"\u0064":{"\u0065":[{"\u0066":"g"}]}}])",
         R"([{"a":1,"b":2,"c":3,"d":{"e":[{"f":"g"}]}}])"},
        {R"({"a key too long to be stored inline\n":true,"a key too long to be stored inline":false})",
         R"({"a key too long to be stored inline\n":true,"a key too long to be stored inline":false})"},
    };
    for (const auto& [source, written] : cases) {
        const Json json = Json::parse(source);
        EXPECT_EQ(json.dump(), written) << source;
        // Both spellings must give equal documents, so the keys are compared as decoded and not
        // only as written.
        EXPECT_EQ(Json::parse(written), json) << source;
    }
}

TEST(Json, ALargeDocumentIsWrittenWholeThroughItsBuffer) {
    // Texts of many lengths, plain and escaped, and the longest numbers, so that each meets the end of the writer's
    // buffer somewhere.
    const std::string huge = numberText(-std::numeric_limits<double>::max());
    const std::string tiny = numberText(-std::numeric_limits<double>::denorm_min());
    // Makes sure both numbers are written out in full, without an exponent; short ones would
    // hardly test the buffer.
    ASSERT_GT(huge.size() + tiny.size(), 600u);
    std::string source = "[";
    for (int index = 0; index < 700; ++index) {
        if (index > 0) source += ',';
        // The lengths wrap at 5000 and 300, so the texts shift against the buffer from one entry
        // to the next.
        source += R"({"k\"ey":")" + std::string(index * 13 % 5000, 'x') + R"(\n\u001f","n":[)" +
                  (index % 2 ? huge : tiny) + "," + std::to_string(index) + R"(],"p":")" +
                  std::string(index * 7 % 300, 'y') + "\"}";
    }
    source += "]";
    const Json document = Json::parse(source);
    EXPECT_EQ(document.dump(), source);
    std::string after = "[";
    document.dumpTo(after);
    EXPECT_EQ(after, "[" + source);
}

TEST(Json, ReadsAnythingWithoutThrowing) {
    const auto json = Json::parse(R"({"n":"12.7","f":"false","zero":0,"list":[4],"nothing":null})");
    EXPECT_EQ(json["n"].toInt(), 12);
    // A text that isn't empty is true, even when it says "false".
    EXPECT_TRUE(json["f"].toBool());
    EXPECT_FALSE(json["zero"].toBool());
    EXPECT_EQ(json["list"][0].toString(), "4");
    EXPECT_EQ(json["list"].toInt(), 0);
    // A missing element reads as an empty value that can be indexed further.
    EXPECT_EQ(json["list"][7]["deeper"][0].toString(), "");
    EXPECT_TRUE(json["n"].items().empty());
    EXPECT_TRUE(json.has("nothing"));
    EXPECT_FALSE(json.has("absent"));
}

TEST(Json, RefusesWhatIsNotOneWholeDocument) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    for (const std::string& bad :
         {std::string(), std::string("{\"a\":"), std::string("[1] 2"), nested(Json::MAX_DEPTH + 1)}) {
        EXPECT_THROW(Json::parse(bad), DataError) << bad;
    }
    // Exactly the greatest depth is still read; one level more is refused above.
    EXPECT_TRUE(Json::tryParse(nested(Json::MAX_DEPTH)));
}

// Each value counts, the document itself too, and each list element and object toward the records; punctuation in a
// text or a key counts for nothing. A text at a limit is read, one value past it is not.
TEST(Json, LimitsCountTheValuesAndTheRecordsOfWhatIsRead) {
    struct Case {
        std::string_view text;
        std::size_t values, records;
    };
    // In the third row the values are the list, three objects and "x", so 5. The records are two
    // elements, three objects and the document, so 6.
    for (const auto& [text, values, records] : std::initializer_list<Case>{
             {"[1,2,3]", 4, 4},
             {R"({"a":1,"b":[true,null]})", 5, 4},
             {R"([{"a":{"b":"x"}},{}])", 5, 6},
             {R"(["[{,","{[,"])", 3, 3},
             {R"({"[,{":"{,["})", 2, 2},
         }) {
        SCOPED_TRACE(text);
        EXPECT_NO_THROW(Json::parse(text, {.values = values, .records = records}));
        // Each limit is lowered on its own, so neither can hide that the other isn't enforced.
        for (const Json::Limits tighter : {Json::Limits{.values = values - 1}, Json::Limits{.records = records - 1}}) {
            try {
                Json::parse(text, tighter);
                ADD_FAILURE() << "read past a limit";
            } catch (const DataError& error) {
                EXPECT_STREQ(error.what(), "too many values");
            }
        }
    }
}

TEST(Geometry, MatricesComposeInOrderAndInvert) {
    const auto matrix = Matrix::rotation(toRadians(90)).then(Matrix::scaling(-2, 1)).then(Matrix::translation({5, 0}));
    // Steps apply from left to right: (1, 1) turns to (-1, 1), scales to (2, 1) and moves to (7,
    // 1). The tolerance is needed because the cosine of 90 degrees isn't exactly zero in a double.
    EXPECT_LT(distance(matrix.apply(Point(1, 1)), {7, 1}), 1e-9);
    EXPECT_LT(distance(matrix.inverted()->apply(Point(7, 1)), {1, 1}), 1e-9);
    // Mirroring takes the x span 1 to 3 to -2 to -6; the result starts at the smaller edge and
    // keeps a positive width of 4.
    EXPECT_EQ(Matrix::scaling(-2, 1).apply(Rect(1, 1, 2, 2)), Rect(-6, 1, 4, 2));
    // Scaling x by zero loses it, so there is no inverse to return.
    EXPECT_FALSE(Matrix::scaling(0, 1).inverted());
}

TEST(Geometry, AConcavePolygonExcludesItsNotch) {
    const Point arrow[] = {{0, 0}, {10, 5}, {0, 10}, {4, 5}};
    EXPECT_TRUE(polygonContains(arrow, {6, 5}));
    // Within the bounding box, but left of the inner corner at (4, 5) and so in the notch.
    EXPECT_FALSE(polygonContains(arrow, {2, 5}));
}

} // namespace
} // namespace qm
