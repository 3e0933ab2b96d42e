#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRegExpValidator>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "common/records/AccountRecords.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/guifiledialogs.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclposition.h"
#include "utils/AppModel.h"
#include "utils/KeyNames.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"
#include "UtilsFixture.h"
#include "../common/config/ConfigTestUtil.h"

using namespace Poker;
using namespace Poker::utils;
using tvl::base::CStringUtf8;

namespace {

// A data model whose server options a test sets.
class CModelFixture : public test::CUtilsFixture {
protected:
    void SetUp() override {
        test::CUtilsFixture::SetUp();
        m_model = std::make_unique<cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
        setAppDataModel(m_model.get());
    }
    void TearDown() override {
        setAppDataModel(nullptr);
        m_model.reset();
        test::CUtilsFixture::TearDown();
    }
    void setOptions(const std::string& body) {
        configtest::Doc doc("<config><custom-options/><rate-table/>" + body + "</config>");
        m_model->miniConfig().configure(doc.root, ++m_version);
    }
    std::unique_ptr<cdm::CClientDataModel> m_model;
    std::int64_t m_version = 0;
};

CGrantTicketInfo ticket(std::uint32_t id, const char* expiry, long long amount) {
    CGrantTicketInfo t;
    t.id = id;
    t.expirationDate = expiry;
    t.amount = amount;
    return t;
}

std::vector<std::uint32_t> ids(const std::vector<CGrantTicketInfo>& tickets) {
    std::vector<std::uint32_t> out;
    for (const auto& t : tickets) out.push_back(t.id);
    return out;
}

TEST(KeyNames, TableOfNames) {
    const CKeyNames names;
    const struct {
        std::uint32_t code;
        const char* name;
    } cases[] = {{9, ""},     {0, ""},        {55, "7"},           {103, "7"},  {65, "A"},
                 {90, "Z"},   {112, "F1"},    {123, "F12"},        {124, ""},   {109, "-"},
                 {189, "-"},  {192, "`"},     {220, "\\"},         {222, "'"},  {8, "Backspace"},
                 {27, "Esc"}, {34, "PgDown"}, {145, "ScrollLock"}, {93, "Menu"}};
    for (const auto& c : cases) EXPECT_EQ(names.getKeyName(c.code), c.name) << c.code;
    int named = 0;
    for (std::uint32_t code = 0; code < 1024; ++code) named += names.getKeyName(code).empty() ? 0 : 1;
    EXPECT_EQ(named, 96);
    // A hot-key text as the table windows write it.
    EXPECT_EQ(CStringUtf8("Ctrl+") + "Alt+" + names.getKeyName(116), "Ctrl+Alt+F5");
}

TEST_F(CModelFixture, GrantTicketOrder) {
    std::vector<CGrantTicketInfo> tickets;
    sortGrantTickets(tickets);
    EXPECT_TRUE(tickets.empty());
    tickets = {ticket(1, "2024-05-01 10:00:00", 300), ticket(2, "2024-04-30 23:00:00", 100),
               ticket(3, "0000-00-00 00:00:00", 200), ticket(4, "2024-01-01 00:00:00", 100),
               ticket(5, "2024-09-01 00:00:00", -5)};
    sortGrantTickets(tickets);  // option off: amount, then expiry
    EXPECT_EQ(ids(tickets), (std::vector<std::uint32_t>{5, 4, 2, 3, 1}));
    setOptions(R"(<property-bool name="PrefereTicketWithNearExpirationDate" value="true"/>)");
    sortGrantTickets(tickets);
    EXPECT_EQ(ids(tickets), (std::vector<std::uint32_t>{3, 4, 2, 1, 5}));
}

TEST(LimitDiacritics, MarksPerCharacter) {
    const QString e3 = QString::fromUtf8("e\u0301\u0302\u0303");
    EXPECT_EQ(limitDiacriticSymbols(e3, 1), QString::fromUtf8("e\u0301"));
    EXPECT_EQ(limitDiacriticSymbols(QString::fromUtf8("\u00e9"), 1), QString::fromUtf8("e\u0301"));
    EXPECT_EQ(limitDiacriticSymbols(QString::fromUtf8("\u00e9"), 0), QString::fromUtf8("e"));
    EXPECT_EQ(limitDiacriticSymbols(QString::fromUtf8("\u0301\u0302x"), 1), QString::fromUtf8("\u0301x"));
    // A character outside the BMP resets the count and keeps both its units.
    EXPECT_EQ(limitDiacriticSymbols(QString::fromUtf8("a\u0301\U0001F600\u0301"), 1),
              QString::fromUtf8("a\u0301\U0001F600\u0301"));
    EXPECT_EQ(limitDiacriticSymbols(CStringUtf8("e\u0301\u0302"), 1), CStringUtf8("e\u0301"));
    EXPECT_EQ(limitDiacriticSymbols(CStringUtf8(""), 1), CStringUtf8(""));
    EXPECT_EQ(limitDiacriticSymbols(QString(), 1), QString());
}

// The same patterns and texts through Python's re: both engines must agree.
TEST_F(CModelFixture, ValidatorsAgreeWithPythonRe) {
    const std::vector<std::pair<EPattern, std::vector<const char*>>> cases = {
        {EPattern::PlayerName, {"Player_1", "Player 1", "O'Neil", "", "\u0418\u0432\u0430\u043d", "a\"b`c", "x-y.z"}},
        {EPattern::Email,
         {"a.b+c@example.com", "me@site.museum", "me@site", " me@site.com", "me@site.co", "a@b.cdef", "x@y.info"}},
        {EPattern::Date, {"2024-1-5", "2024/01/05", "2024-01-05 10:00:00", "", "1-2-3"}},
        {EPattern::Text, {"Player 1", "O'Neil", "", "tab\there", "\u00e9"}},
        {EPattern::ControlKey, {"Ctrl+A", "Ctrl+PgUp", "Ctrl+\\", "Alt+A", "Ctrl+AB"}},
    };
    QJsonArray jobs;
    for (const auto& c : cases) {
        QJsonArray texts;
        for (const char* t : c.second) texts.append(QString::fromUtf8(t));
        jobs.append(QJsonObject{{"pattern", QString::fromLatin1(pattern(c.first))}, {"texts", texts}});
    }
    QProcess python;
    python.start(
        "/usr/bin/python3",
        {"-c",
         "import json,re,sys\n"
         "jobs=json.load(sys.stdin)\n"
         "print(json.dumps([[re.fullmatch(j['pattern'],t) is not None for t in j['texts']] for j in jobs]))\n"});
    ASSERT_TRUE(python.waitForStarted());
    python.write(QJsonDocument(jobs).toJson());
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(30000));
    const QJsonArray answers = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    ASSERT_EQ(answers.size(), static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (std::size_t k = 0; k < cases[i].second.size(); ++k) {
            const QString text = QString::fromUtf8(cases[i].second[k]);
            const bool expected = answers[static_cast<int>(i)].toArray()[static_cast<int>(k)].toBool();
            bool ours = false;
            switch (cases[i].first) {
                case EPattern::PlayerName:
                    ours = isValidPlayerName(text);
                    break;
                case EPattern::Email:
                    ours = isValidEmail(text);
                    break;
                case EPattern::Date:
                    ours = isValidDate(text);
                    break;
                case EPattern::Text:
                    ours = isValidText(text);
                    break;
                default:
                    ours = QRegExp(QString::fromLatin1(pattern(cases[i].first))).exactMatch(text);
                    break;
            }
            EXPECT_EQ(ours, expected) << pattern(cases[i].first) << " on '" << cases[i].second[k] << "'";
        }
    }
    // The spot checks that the forms rely on.
    EXPECT_TRUE(isValidPlayerName("Player_1"));
    EXPECT_FALSE(isValidPlayerName("Player 1"));
    EXPECT_TRUE(isValidText(CStringUtf8("O'Neil")));
    EXPECT_FALSE(isValidEmail("me@site.museum"));
    EXPECT_TRUE(isValidDate("2024-1-5"));
    setOptions(R"(<property-bool name="AllowOnlyAlphanumericCharactersInPlayerName" value="false"/>)");
    EXPECT_TRUE(isValidPlayerName("Player 1"));
    std::unique_ptr<QRegExpValidator> validator(createPlayerNameValidator());
    QString typed = "Player 1";
    int position = 0;
    EXPECT_EQ(validator->validate(typed, position), QValidator::Invalid);  // the validator ignores the option
}

TEST(PhoneNumbers, MasksAndChecks) {
    EXPECT_EQ(buildDigitsMask("+.(...)", 7, false), "+7(999)");
    EXPECT_EQ(buildDigitsMask("+.(...)", 7, true), "\\+7\\(\\d\\d\\d\\)");
    EXPECT_EQ(buildDigitsMask("+...", 39, false), "+3\\99");
    EXPECT_EQ(buildDigitsMask("..", 0, false), "99");
    EXPECT_EQ(buildDigitsMask("..", 0, true), "\\d\\d");
    EXPECT_TRUE(isValidPhoneNumber("+7123", "+. ...", 7));
    EXPECT_FALSE(isValidPhoneNumber("+7 123", "+. ...", 7));
    EXPECT_FALSE(isValidPhoneNumber("+71234", "+. ...", 7));
    EXPECT_TRUE(isValidPhoneNumber("+7", "+.", 7));
    EXPECT_TRUE(isValidPhoneNumber("", "", 7));
    EXPECT_TRUE(isValidPhoneNumber("0123", "+...", 0));
}

TEST(RequiredFields, MarkedOnce) {
    QLabel label("Name");
    markRequiredField(&label);
    markRequiredField(&label);
    EXPECT_EQ(label.text(), "Name *");
    QLabel starred("*Name");
    markRequiredField(&starred);
    EXPECT_EQ(starred.text(), "*Name");
    markRequiredField(static_cast<scl::IStatic*>(nullptr));
}

TEST(Dates, ComparisonAndRanges) {
    EXPECT_TRUE(datesFirstLargerOrEqual("2024-01-05 10:00:00", "2024-01-05 10:00:00"));
    EXPECT_FALSE(datesFirstLargerOrEqual("2024-01-05 10:00:00", "2024-01-05 10:00:01"));
    EXPECT_TRUE(datesFirstLargerOrEqual("2024-01-05 10:00:01", "2024-01-05 10:00:00"));
    EXPECT_TRUE(datesFirstLargerOrEqual("2024-1-6 0:0:0 trailing", "2024-01-05 23:59:59"));
    EXPECT_FALSE(datesFirstLargerOrEqual("yesterday", "2024-01-05 10:00:00"));
    CStringUtf8 from;
    CStringUtf8 to;
    lastWeekDateRange(from, to);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(from, CStringUtf8((today.addDays(-7).toString(Qt::ISODate) + " 00:00:00").toUtf8().constData()));
    EXPECT_EQ(to, CStringUtf8((today.toString(Qt::ISODate) + " 23:59:59").toUtf8().constData()));
    lastMonthDateRange(from, to);
    EXPECT_EQ(from, CStringUtf8((today.addDays(-30).toString(Qt::ISODate) + " 00:00:00").toUtf8().constData()));
    todayDateRange(from, to);
    EXPECT_EQ(from, CStringUtf8((today.toString(Qt::ISODate) + " 00:00:00").toUtf8().constData()));
    // The calendar steps that the ranges rely on.
    EXPECT_EQ(QDate(2023, 3, 3).addDays(-7), QDate(2023, 2, 24));
    EXPECT_EQ(QDate(2024, 3, 3).addDays(-7), QDate(2024, 2, 25));
    EXPECT_EQ(QDate(2024, 1, 5).addDays(-7), QDate(2023, 12, 29));
    EXPECT_EQ(QDate(2023, 3, 1).addDays(-30), QDate(2023, 1, 30));
}

class DurationsTest : public test::CUtilsFixture {};

TEST_F(DurationsTest, SecondsToStringInEnglishAndGerman) {
    const struct {
        const char* language;
        std::uint32_t seconds;
        std::int32_t level;
        const char* text;
    } cases[] = {
        {"en", 90061, 3, "1 d 1 h 1 min 1 s"},
        {"en", 90061, 2, "1 d 1 h 1 min"},
        {"en", 59, 2, ""},
        {"en", 59, -1, ""},
        {"en", 3600, 0, ""},
        {"en", 86400, 3, "1 d"},
        {"en", 86700, 3, "1 d 5 min"},
        {"de", 90061, 3, "1 T. 1 Std. 1 Min. 1 Sek."},
    };
    for (const auto& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(secondsToString(c.seconds, c.level), c.text) << c.seconds << " " << c.level;
    }
}

TEST(MenuTexts, AmpersandsAndEllipsis) {
    EXPECT_EQ(removeTrailingEllipsis("Open..."), "Open");
    EXPECT_EQ(removeTrailingEllipsis("..."), "");
    EXPECT_EQ(removeTrailingEllipsis("Open.."), "Open..");
    EXPECT_EQ(removeTrailingEllipsis("\u00d6ffnen..."), "\u00d6ffnen");
    EXPECT_EQ(removeAmpersand("&File &Edit"), "File &Edit");
    EXPECT_EQ(escapeAmpersands("A & B && C"), "A && B && C");
}

// The file dialogs as the player meets them: over the window, on the first
// filter, in the folder of the last file chosen; a media file read only
// within its limit.
TEST(FileDialogs, OpenOnTheFirstFilterInTheLastFolderAndReadWithinTheLimit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("clips");
    const QString clip = dir.filePath("clips/clip.mp4");
    QFile file(clip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1001, 'x'));
    file.close();
    struct Opened {
        QString caption, folder, filters, opensOn;
    };
    std::vector<Opened> opened;
    QString answer = clip;
    gui::openFileDialog() = [&](QWidget*, const QString& caption, const QString& folder, const QString& filters,
                                const QString& opensOn) {
        opened.push_back({caption, folder, filters, opensOn});
        return answer;
    };
    CStringsBundle::instance().withBundle(
        [](CStringBundle& bundle) { bundle.setString("dlg.file-dialog.media-files-filter", "Media (%1)"); });
    CStringUtf8 path;
    std::uint64_t size = 0;
    char* data = nullptr;
    CStringUtf8 base64;
    EXPECT_FALSE(chooseMediaFile(nullptr, "Pick", "*.mp4", ";;All (*)", "video", path, 1000, &data, size, &base64));
    EXPECT_EQ(size, 1001u) << "the caller sees why";
    EXPECT_EQ(data, nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].caption, "Pick");
    EXPECT_EQ(opened[0].filters, "Media (*.mp4);;All (*)");
    EXPECT_EQ(opened[0].opensOn, "Media (*.mp4)");
    ASSERT_TRUE(chooseMediaFile(nullptr, "Pick", "*.mp4", "", "video", path, 0, &data, size, &base64));
    const std::unique_ptr<char[]> owned(data);
    EXPECT_EQ(QString::fromUtf8(path.c_str()), clip);
    EXPECT_EQ(size, 1001u);
    EXPECT_EQ(QByteArray(data, 1001), QByteArray(1001, 'x'));
    EXPECT_EQ(QByteArray::fromBase64(QByteArray(base64.c_str())), QByteArray(1001, 'x'));
    EXPECT_EQ(opened[1].folder, dir.filePath("clips")) << "the folder of the last media file";
    answer.clear();
    EXPECT_FALSE(chooseMediaFile(nullptr, "Pick", "*.mp4", "", "video", path, 0, nullptr, size, nullptr));

    // The sound dialog opens where it is told and gives the path back.
    answer = clip;
    const gui::CSkinLSImpl texts(&gui::CClientSkinsManager::instance());
    EXPECT_EQ(chooseSoundFile(nullptr, texts, CStringUtf8(dir.path().toUtf8().constData())),
              CStringUtf8(clip.toUtf8().constData()));
    EXPECT_EQ(opened.back().folder, dir.path());
    gui::openFileDialog() = nullptr;
    CStringsBundle::instance().withBundle(
        [](CStringBundle& bundle) { bundle.removeString("dlg.file-dialog.media-files-filter"); });
}

// RFC 4648's Base64 test vectors, read back as a page receives them.
TEST(MediaFiles, ReadWithCapAndBase64) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* data;
        const char* base64;
    } vectors[] = {{"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
                   {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& v : vectors) {
        const QString path = dir.filePath("v.bin");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(v.data);
        file.close();
        std::uint64_t size = 0;
        QByteArray raw;
        CStringUtf8 base64;
        ASSERT_TRUE(readMediaFile(path, 0, size, &raw, &base64)) << v.data;
        EXPECT_EQ(base64, v.base64);
        EXPECT_EQ(raw, QByteArray(v.data));
        EXPECT_EQ(size, std::strlen(v.data));
    }
    const QString big = dir.filePath("big.bin");
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1001, 'x'));
    file.close();
    std::uint64_t size = 0;
    EXPECT_FALSE(readMediaFile(big, 1000, size, nullptr, nullptr));
    EXPECT_EQ(size, 1001u);
    EXPECT_TRUE(readMediaFile(big, 1001, size, nullptr, nullptr));
    QFile empty(dir.filePath("empty.bin"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_FALSE(readMediaFile(dir.filePath("empty.bin"), 0, size, nullptr, nullptr));
    EXPECT_FALSE(readMediaFile(dir.filePath("missing.bin"), 0, size, nullptr, nullptr));
    // Without a limit from the page the client's own cap holds.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(file.resize(static_cast<qint64>(kMediaFileClientLimit) + 1));
    file.close();
    EXPECT_FALSE(readMediaFile(big, 0, size, nullptr, nullptr));
    EXPECT_EQ(size, kMediaFileClientLimit + 1);
}

TEST(Images, FitToSize) {
    const struct {
        int w, h, maxW, maxH, outW, outH;
    } cases[] = {{400, 300, 200, 200, 200, 150},
                 {300, 400, 200, 200, 150, 200},
                 {201, 100, 200, 200, 200, 100},
                 {200, 200, 200, 200, 200, 200}};
    for (const auto& c : cases) {
        scl::CImage image(c.w, c.h, 0xFF336699u);
        fitImageToSize(image, scl::CSize(c.maxW, c.maxH));
        EXPECT_EQ(image.width(), c.outW);
        EXPECT_EQ(image.height(), c.outH);
    }
    scl::CImage none;
    fitImageToSize(none, scl::CSize(10, 10));
    EXPECT_TRUE(none.isNull());
}

}  // namespace

namespace {

// Runs python3 with a program and the given standard input; its output.
QByteArray python(const char* program, const QByteArray& input) {
    QProcess process;
    process.start("/usr/bin/python3", {"-c", program});
    if (!process.waitForStarted()) return QByteArray();
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return process.readAllStandardOutput();
}

// Python's own data URL reader (urllib) reads back what the client writes.
TEST(DataUrls, ReadBackByPython) {
    const std::vector<QByteArray> payloads = {QByteArray(), QByteArray("A brief note"),
                                              QByteArray("\x00\xff\xfe binary\n", 11), QByteArray(300, 'z')};
    for (const QByteArray& payload : payloads) {
        const CStringUtf8 url = makeDataUrl("application/octet-stream", payload);
        const QByteArray back = python(
            "import sys,urllib.request\n"
            "sys.stdout.buffer.write(urllib.request.urlopen(sys.stdin.read()).read())\n",
            QByteArray(url.c_str()));
        EXPECT_EQ(back, payload) << url.c_str();
    }
    // The example of RFC 2397 in its Base64 form.
    EXPECT_EQ(makeDataUrl("text/plain", "A brief note"), "data:text/plain;base64,QSBicmllZiBub3Rl");
}

// A JPEG of an image, as a page receives it, read back with ImageMagick.
TEST(DataUrls, JpegReadBackWithImageMagick) {
    scl::CImage image(64, 48, 0xFF2080C0u);  // the colour word: alpha, blue, green, red
    const CStringUtf8 url = imageToDataUrl(image, false);
    const std::string text = url.c_str();
    const std::string prefix = "data:image/jpeg;base64,";
    ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0);
    const QByteArray jpeg = QByteArray::fromBase64(QByteArray(text.c_str() + prefix.size()));
    QTemporaryDir dir;
    const QString path = dir.filePath("upload.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();
    QProcess identify;
    identify.start("/usr/bin/identify",
                   {"-format", "%m %w %h %[fx:int(mean.r*255+0.5)] %[fx:int(mean.b*255+0.5)]", path});
    ASSERT_TRUE(identify.waitForFinished(30000));
    const QStringList fields = QString::fromUtf8(identify.readAllStandardOutput()).split(' ');
    ASSERT_EQ(fields.size(), 5) << identify.readAllStandardError().constData();
    EXPECT_EQ(fields[0], "JPEG");
    EXPECT_EQ(fields[1], "64");
    EXPECT_EQ(fields[2], "48");
    EXPECT_NEAR(fields[3].toInt(), 0xC0, 4);  // lossy, but the colour survives
    EXPECT_NEAR(fields[4].toInt(), 0x20, 4);
    EXPECT_EQ(imageToDataUrl(scl::CImage(), true), "");
}

}  // namespace
