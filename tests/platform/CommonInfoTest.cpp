/*
 * Checks how CommonInfo reads the platform's JSON text: a member counts only when it has the
 * expected type, and a refused text leaves the fields as they were. Each table row starts from a
 * fresh object, while the last test feeds two texts to one object to show that values carry over.
 */
#include "platform/CommonInfo.h"
#include "tests/support/ConsoleCapture.h"


#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommonInfoCase
{
    const char* what;
    std::string json;
    std::string userId;
    std::string userName;
    bool isDebug;
    std::string systemLanguage;
};

TEST(CommonInfoTest, AppliesOnlyMembersOfTheExpectedType)
{
    // An empty userid gives "default", the same as a missing one. IsDebug turns true only for the
    // integer -1: 1, the string "-1" and the real number -1.0 all leave it false. In the nested
    // row UserName is valid, yet it stays empty because the text is refused as a whole.
    const std::vector<CommonInfoCase> cases = {
        {"all members", R"({"userid":"","IsDebug":-1,"UserName":"Ana","SystemLanaguage":"zh_CN"})", "default", "Ana", true, "zh_CN"},
        {"an id", R"({"userid":"p-17"})", "p-17", "", false, ""},
        {"IsDebug 1", R"({"IsDebug":1})", "default", "", false, ""},
        {"IsDebug as a string", R"({"IsDebug":"-1"})", "default", "", false, ""},
        {"IsDebug as a real number", R"({"IsDebug":-1.0})", "default", "", false, ""},
        {"members of other types", R"({"userid":7,"UserName":null,"SystemLanaguage":["en"]})", "default", "", false, ""},
        {"comments are allowed", "{\"UserName\":\"Bo\" // the name\n}", "default", "Bo", false, ""},
        {"empty text", "", "default", "", false, ""},
        {"not JSON", "{\"userid\":", "default", "", false, ""},
        {"not an object", "[1,2]", "default", "", false, ""},
        {"a bare number", "5", "default", "", false, ""},
        {"nested past the reader's limit", R"({"UserName":"Bo","x":)" + std::string(1001, '[') + std::string(1001, ']') + "}",
         "default", "", false, ""},
    };
    for (const CommonInfoCase& c : cases) {
        ruvo::CommonInfo info;
        info.init(c.json);
        EXPECT_EQ(info.userId, c.userId) << c.what;
        EXPECT_EQ(info.userName, c.userName) << c.what;
        EXPECT_EQ(info.isDebug, c.isDebug) << c.what;
        EXPECT_EQ(info.systemLanguage, c.systemLanguage) << c.what;
    }
}

TEST(CommonInfoTest, ARefusedTextIsLogged)
{
    velmora_test::ConsoleCapture console;
    ruvo::CommonInfo info;
    // 1001 open brackets go well past the 256 levels named in the message, while the second text
    // is valid JSON with an array at the top, so each refusal has its own reason in the log.
    info.init(std::string(1001, '[') + std::string(1001, ']'));
    info.init("[1,2]");
    EXPECT_TRUE(console.contains("the platform's common info is not read: not valid JSON: nested deeper than 256 levels"));
    EXPECT_TRUE(console.contains("the platform's common info is not read: not a JSON object"));
}

TEST(CommonInfoTest, LaterTextKeepsFieldsItDoesNotCarry)
{
    ruvo::CommonInfo info;
    info.init(R"({"userid":"p-1","UserName":"Ana","IsDebug":-1,"SystemLanaguage":"en_GB"})");
    // IsDebug is a string here, so it is ignored and the true from the first text stays.
    info.init(R"({"UserName":"Bo","IsDebug":"no"})");
    EXPECT_EQ(info.userId, "p-1");
    EXPECT_EQ(info.userName, "Bo");
    EXPECT_TRUE(info.isDebug);
    EXPECT_EQ(info.systemLanguage, "en_GB");
}

} // namespace
