/*
 * Tests how a signed version list is verified, parsed and dated, and how public keys are decoded.
 * The reading tests make keys with TestKeys, sign a document and pass the feed through the local
 * read(), which fixes the current time to `today`. The result holds either a list or an error
 * message; errorOf() and versionOf() turn the alternative they do not look for into an empty
 * value, so a test can compare without first asking which one it got.
 */
#include "updater/SignedVersionList.h"

#include <gtest/gtest.h>

#include "SignedFeed.h"

namespace {

// Lists in these tests are read on this day, with no list seen before unless a test says so.
const QDateTime today = QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC);

const QByteArray validDocument =
    R"({"version":"1.4.2","build":"31","downloadURL":"https://tamsel.app/download","notes":"Faster previews.",)"
    R"("issued":"2026-12-01T00:00:00Z","expires":"2027-01-15T00:00:00Z"})";

// A minimal signed document with these issue and expiry dates.
QByteArray datedDocument(const char* issued, const char* expires) {
    // The two-argument arg() fills both places in one pass, so text put in for %1 is not searched
    // for %2.
    return QStringLiteral(R"({"version":"2.0","downloadURL":"https://tamsel.app/d","issued":"%1","expires":"%2"})")
        .arg(QLatin1String(issued), QLatin1String(expires))
        .toUtf8();
}

// Without `newestIssued` there is no earlier list to compare with, so only the dates in the
// document itself and `today` count.
std::variant<SignedVersionList::VersionList, QString> read(const QByteArray& feed, const QByteArray& key,
                                                           std::optional<QDateTime> newestIssued = std::nullopt) {
    return SignedVersionList::read(feed, key, {today, std::move(newestIssued)});
}

// An empty string means the list was accepted. Comparing against it makes a failed expectation
// print the actual error.
QString errorOf(const std::variant<SignedVersionList::VersionList, QString>& result) {
    const auto* message = std::get_if<QString>(&result);
    return message ? *message : QString();
}

AvailableVersion versionOf(const std::variant<SignedVersionList::VersionList, QString>& result) {
    const auto* list = std::get_if<SignedVersionList::VersionList>(&result);
    return list ? list->version : AvailableVersion();
}

TEST(SignedVersionList, ReadsASignedDocument) {
    const TestKeys keys;
    const auto result = read(keys.sign(validDocument), keys.publicKey);
    EXPECT_EQ(errorOf(result), QString());
    EXPECT_EQ(versionOf(result),
              (AvailableVersion{"1.4.2", "31", QUrl("https://tamsel.app/download"), "Faster previews."}));
    // std::get throws when the result is an error, so this also fails the test if no list came
    // back.
    EXPECT_EQ(std::get<SignedVersionList::VersionList>(result).issued,
              QDateTime(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC));
}

TEST(SignedVersionList, BuildAndNotesMayBeLeftOut) {
    const TestKeys keys;
    const auto result = read(keys.sign(datedDocument("2026-12-01T00:00:00Z", "2027-01-15T00:00:00Z")), keys.publicKey);
    EXPECT_EQ(errorOf(result), QString());
    EXPECT_EQ(versionOf(result).build, QString());
}

TEST(SignedVersionList, RefusesWhatTheKeyDidNotSign) {
    const TestKeys keys;
    const TestKeys otherKeys;
    QByteArray tampered = keys.sign(validDocument);
    // Base64 has no dots, so this changes only the document; the signature line stays as it was
    // and no longer matches.
    tampered.replace("1.4.2", "9.4.2");
    const QByteArray signedFeed = keys.sign(validDocument);
    // The feed is damaged in its document, its signature or its framing, or is paired with the
    // wrong key. The trailing space shows that the signature covers the document to its last byte,
    // with no trimming.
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
        // The message must speak of the signature, so that an unverified document is not reported
        // as a JSON or field error.
        EXPECT_TRUE(errorOf(read(testCase.feed, testCase.key)).contains("signature")) << testCase.name;
    }
}

TEST(SignedVersionList, NamesTheBadFieldOfASignedDocument) {
    const TestKeys keys;
    // These documents are correctly signed, so the error must come from their content. They also
    // lack both dates, yet the message has to name the field given here, so a missing date must
    // not hide it.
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
        // The expected names stand in curly quotes, which are not ASCII, hence the UTF-8
        // conversion of the expectation.
        const QString message = errorOf(read(keys.sign(testCase.document), keys.publicKey));
        EXPECT_TRUE(message.contains(QString::fromUtf8(testCase.expected)))
            << testCase.document << " gave " << message.toStdString();
    }
}

TEST(SignedVersionList, RefusesAListPastItsExpiryOrOlderThanOneSeen) {
    const TestKeys keys;
    const QDateTime december1 = QDateTime(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC);
    // The dates sit close to the limits. `today` is 12:00:00 UTC on 16 December, so an expiry of
    // 11:59:59 is one second past. An issue date equal to the newest seen is accepted, while 30
    // November 23:59:59 is one second too old. 08:00 at +01:00 is 07:00 UTC on 10 December, still
    // after 1 December.
    const struct {
        const char* name;
        QByteArray document;
        std::optional<QDateTime> newestIssued;
        const char* expected;  // empty: accepted
    } cases[] = {
        {"fresh, none seen before", datedDocument("2026-12-01T00:00:00Z", "2027-01-15T00:00:00Z"), {}, ""},
        {"the same list again", datedDocument("2026-12-01T00:00:00Z", "2027-01-15T00:00:00Z"), december1, ""},
        {"a newer list", datedDocument("2026-12-10T08:00:00+01:00", "2027-01-15T00:00:00Z"), december1, ""},
        {"expired", datedDocument("2026-10-01T00:00:00Z", "2026-12-16T11:59:59Z"), {}, "expired on 2026-12-16 11:59"},
        {"older than one seen", datedDocument("2026-11-30T23:59:59Z", "2027-01-15T00:00:00Z"), december1,
         "issued on 2026-11-30 23:59 UTC, before the one of 2026-12-01 00:00 UTC"},
        {"no issue date",
         R"({"version":"2.0","downloadURL":"https://tamsel.app/d","expires":"2027-01-15T00:00:00Z"})",
         {},
         "“issued”"},
        {"no expiry",
         R"({"version":"2.0","downloadURL":"https://tamsel.app/d","issued":"2026-12-01T00:00:00Z"})",
         {},
         "“expires”"},
        {"a date without its offset", datedDocument("2026-12-01T00:00:00", "2027-01-15T00:00:00Z"), {}, "“issued”"},
        {"a date that is not one", datedDocument("yesterday", "2027-01-15T00:00:00Z"), {}, "“issued”"},
        {"expiring before it was issued",
         datedDocument("2026-12-01T00:00:00Z", "2026-11-01T00:00:00Z"),
         {},
         "“expires”"},
    };
    for (const auto& testCase : cases) {
        const QString message = errorOf(read(keys.sign(testCase.document), keys.publicKey, testCase.newestIssued));
        // An empty expectation needs its own branch: contains() is true for an empty string, so an
        // unwanted error would pass unnoticed.
        if (*testCase.expected == '\0')
            EXPECT_EQ(message, QString()) << testCase.name;
        else
            EXPECT_TRUE(message.contains(QString::fromUtf8(testCase.expected)))
                << testCase.name << " gave " << message.toStdString();
    }
}

TEST(SignedVersionList, DecodesOnlyThirtyTwoByteKeys) {
    const TestKeys keys;
    EXPECT_EQ(SignedVersionList::decodePublicKey(keys.publicKeyBase64()), keys.publicKey);
    // White space around the key is ignored, so a key read with its line end still decodes.
    EXPECT_EQ(SignedVersionList::decodePublicKey(" " + keys.publicKeyBase64() + "\n"), keys.publicKey);
    // The secret key is well-formed base64 but holds 64 bytes, so the length check must refuse it.
    EXPECT_FALSE(SignedVersionList::decodePublicKey(keys.secretKey.toBase64()));
    EXPECT_FALSE(SignedVersionList::decodePublicKey("not*base64"));
    EXPECT_FALSE(SignedVersionList::decodePublicKey(""));
}

}  // namespace
