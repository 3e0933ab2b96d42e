#include <QWidget>

#include <cmath>
#include <memory>
#include <string>

#include "common/config/StringBundle.h"
#include "gui/base/guiskinls.h"
#include "gui/guifiledialogs.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclposition.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"
#include "common/config/QtHelpers.h"

namespace Poker {
namespace utils {

using tvl::base::CStringUtf8;

namespace {

QString q(const CStringUtf8& text) { return Poker::common::toQString(text); }

}  // namespace

CStringUtf8 secondsToString(std::uint32_t seconds, std::int32_t level) {
    const CStringsBundle& bundle = CStringsBundle::instance();
    CStringUtf8 out;
    const auto part = [&](std::uint32_t value, const char* key) {
        if (!out.empty()) out.append(" ");
        out.append(std::to_string(value).c_str());
        out.append(" ");
        out.append(bundle.getString(key));
    };
    if (seconds >= 86400 && level >= 0) part(seconds / 86400, "seconds-to-string.days");
    if (level >= 1 && seconds % 86400 >= 3600) part((seconds % 86400) / 3600, "seconds-to-string.hours");
    if (level >= 2 && seconds % 3600 >= 60) part((seconds % 3600) / 60, "seconds-to-string.minutes");
    if (level >= 3 && seconds % 60 > 0) part(seconds % 60, "seconds-to-string.seconds");
    return out;
}

void makeForeground(QWidget* dialog) {
    if (dialog->isHidden()) dialog->show();
    if (!dialog->isMinimized()) {
        dialog->raise();
        dialog->activateWindow();
    } else {
        dialog->setWindowState((dialog->windowState() & ~(Qt::WindowMinimized | Qt::WindowActive)) | Qt::WindowActive);
    }
}

CStringUtf8 removeAmpersand(const CStringUtf8& text) { return scl::IStatic::removeFirstAmpersand(text); }

CStringUtf8 escapeAmpersands(const CStringUtf8& text) { return scl::IStatic::escapeAmpersands(text); }

CStringUtf8 removeTrailingEllipsis(const CStringUtf8& text) {
    if (!text.endsWith(CStringUtf8("..."))) return text;
    return text.substr(0, text.length() - 3);
}

bool readMediaFile(const QString& path, std::uint64_t limit, std::uint64_t& size, QByteArray* data,
                   CStringUtf8* base64) {
    QByteArray bytes;
    if (!gui::readUploadFile(path, limit, size, &bytes)) return false;
    if (data != nullptr) *data = bytes;
    if (base64 != nullptr) *base64 = CStringUtf8(bytes.toBase64().constData());
    return true;
}

CStringUtf8 makeDataUrl(const CStringUtf8& mediaType, const QByteArray& data) {
    return gui::makeDataUrl(mediaType, data);
}

CStringUtf8 imageToDataUrl(const scl::CImage& image, bool png) {
    char* bytes = nullptr;
    const std::size_t size = image.saveToMemory(&bytes, png);
    const std::unique_ptr<char[]> owned(bytes);
    if (bytes == nullptr || size == 0) return CStringUtf8();
    return makeDataUrl(png ? "image/png" : "image/jpeg", QByteArray(bytes, static_cast<int>(size)));
}

bool chooseImageFile(scl::IWindow* window, const gui::CSkinLS& texts, scl::CImage& image) {
    return gui::chooseImageFile(window, texts.getText("dlg.avatar-mngr.file-dialog.caption"),
                                texts.getText("dlg.avatar-mngr.file-dialog.image-files-filter"),
                                texts.getText("dlg.avatar-mngr.file-dialog.all-files-filter"), image);
}

bool chooseMediaFile(scl::IWindow* window, const CStringUtf8& caption, const CStringUtf8& filterArgument,
                     const CStringUtf8& extraFilter, const CStringUtf8& kind, CStringUtf8& path, std::uint64_t limit,
                     char** data, std::uint64_t& size, CStringUtf8* base64) {
    return gui::chooseMediaFile(window, caption, filterArgument, extraFilter, kind, path, limit, data, size, base64);
}

CStringUtf8 chooseSoundFile(scl::IWindow* window, const gui::CSkinLS& texts, const CStringUtf8& startFolder) {
    const QString path =
        gui::chooseOpenFile(window, q(texts.getText("dlg.options.sound.file-dialog.caption")), q(startFolder),
                            q(texts.getText("dlg.options.sound.file-dialog.sound-files-filter")),
                            q(texts.getText("dlg.options.sound.file-dialog.all-files-filter")));
    return CStringUtf8(path.toUtf8().constData());
}

void fitImageToSize(scl::CImage& image, const scl::CSize& maxSize) {
    if (image.isNull() || (image.width() <= maxSize.width && image.height() <= maxSize.height)) return;
    if (maxSize.width <= 0 || maxSize.height <= 0) return;
    const double rw = static_cast<double>(image.width()) / maxSize.width;
    const double rh = static_cast<double>(image.height()) / maxSize.height;
    int width;
    int height;
    if (rw >= rh) {
        width = maxSize.width;
        height = static_cast<int>(std::round(image.height() / rw));
    } else {
        height = maxSize.height;
        width = static_cast<int>(std::round(image.width() / rh));
    }
    scl::CImage resized;
    image.resize(width, height, resized);
    image = resized;
}

}  // namespace utils
}  // namespace Poker
