#include "updater/SignedVersionList.h"

#include <gtest/gtest.h>

#include "SignedFeed.h"

namespace {

const QByteArray validDocument =
    R"({"version":"1.4.2","build":"31","downloadURL":"https://tamsel.app/download","notes":"Faster previews."})";

QString errorOf(const std::variant<AvailableVersion, QString>& result) {
    const auto* message = std::get_if<QString>(&result);
    return message ? *message : QString();
}

TEST(SignedVersionList, ReadsASignedDocument) {
    const TestKeys keys;
    const auto result = SignedVersionList::read(keys.sign(validDocument), keys.publicKey);
    ASSERT_TRUE(std::holds_alternative<AvailableVersion>(result)) << errorOf(result).toStdString();
    EXPECT_EQ(std::get<AvailableVersion>(result),
              (AvailableVersion{"1.4.2", "31", QUrl("https://tamsel.app/download"), "Faster previews."}));
}

TEST(SignedVersionList, BuildAndNotesMayBeLeftOut) {
    const TestKeys keys;
    const auto result = SignedVersionList::read(
        keys.sign(R"({"version":"2.0","downloadURL":"https://tamsel.app/download"})"), keys.publicKey);
    ASSERT_TRUE(std::holds_alternative<AvailableVersion>(result)) << errorOf(result).toStdString();
    EXPECT_EQ(std::get<AvailableVersion>(result).build, QString());
}

TEST(SignedVersionList, RefusesWhatTheKeyDidNotSign) {
    const TestKeys keys;
    const TestKeys otherKeys;
    QByteArray tampered = keys.sign(validDocument);
    tampered.replace("1.4.2", "9.4.2");
    const QByteArray signedFeed = keys.sign(validDocument);
    const struct {
        const char* name;
        QByteArray feed;
        QByteArray key;
    } cases[] = {
        {"tampered document", tampered, keys.publicKey},
        {"other key", signedFeed, otherKeys.publicKey},
        {"signature line only", signedFeed.left(signedFeed.indexOf('\n')), keys.publicKey},
        {"no signature line", validDocument, keys.publicKey},
        {"signature not base64", "%%%\n" + validDocument, keys.publicKey},
        {"empty response", QByteArray(), keys.publicKey},
        {"trailing byte", signedFeed + " ", keys.publicKey},
    };
    for (const auto& testCase : cases) {
        EXPECT_TRUE(errorOf(SignedVersionList::read(testCase.feed, testCase.key)).contains("signature"))
            << testCase.name;
    }
}

TEST(SignedVersionList, NamesTheBadFieldOfASignedDocument) {
    const TestKeys keys;
    const struct {
        const char* document;
        const char* expected;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"(["1.0"])", "not a JSON object"},
        {R"({"downloadURL":"https://tamsel.app/d"})", "“version”"},
        {R"({"version":"1.x","downloadURL":"https://tamsel.app/d"})", "“version”"},
        {R"({"version":2,"downloadURL":"https://tamsel.app/d"})", "“version”"},
        {R"({"version":"2.0"})", "“downloadURL”"},
        {R"({"version":"2.0","downloadURL":"http://tamsel.app/d"})", "“downloadURL”"},
        {R"({"version":"2.0","downloadURL":"file:///etc/passwd"})", "“downloadURL”"},
        {R"({"version":"2.0","build":7,"downloadURL":"https://tamsel.app/d"})", "“build”"},
        {R"({"version":"2.0","notes":[],"downloadURL":"https://tamsel.app/d"})", "“notes”"},
    };
    for (const auto& testCase : cases) {
        const QString message = errorOf(SignedVersionList::read(keys.sign(testCase.document), keys.publicKey));
        EXPECT_TRUE(message.contains(QString::fromUtf8(testCase.expected)))
            << testCase.document << " gave " << message.toStdString();
    }
}

TEST(SignedVersionList, DecodesOnlyThirtyTwoByteKeys) {
    const TestKeys keys;
    EXPECT_EQ(SignedVersionList::decodePublicKey(keys.publicKeyBase64()), keys.publicKey);
    EXPECT_EQ(SignedVersionList::decodePublicKey(" " + keys.publicKeyBase64() + "\n"), keys.publicKey);
    EXPECT_FALSE(SignedVersionList::decodePublicKey(keys.secretKey.toBase64()));
    EXPECT_FALSE(SignedVersionList::decodePublicKey("not*base64"));
    EXPECT_FALSE(SignedVersionList::decodePublicKey(""));
}

}  // namespace
