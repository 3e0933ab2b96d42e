#include "gui/guifiledialogs.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QWidget>

#include <cstring>
#include <string>

#include "common/config/StringBundle.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclposition.h"
#include "scl/ui/iwindow.h"
#include "common/config/QtHelpers.h"

namespace Poker {
namespace gui {

using tvl::base::CStringUtf8;

namespace detail_filedialogs {

QString toQ(const CStringUtf8& text) { return Poker::common::toQString(text); }

CStringUtf8 fromQ(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())).c_str());
}

QString systemDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filters,
                     const QString& opensOn) {
    QString selected = opensOn;
    return QFileDialog::getOpenFileName(parent, caption, folder, filters, &selected);
}

QString lastLocation(QStandardPaths::StandardLocation location) {
    const QStringList places = QStandardPaths::standardLocations(location);
    return places.isEmpty() ? QString() : places.last();
}

}  // namespace detail_filedialogs

bool readUploadFile(const QString& path, std::uint64_t limit, std::uint64_t& size, QByteArray* data) {
    const std::uint64_t cap = limit != 0 ? limit : kUploadClientCap;
    size = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    size = static_cast<std::uint64_t>(file.size());
    if (size == 0 || size > cap) return false;
    // Never more than the cap, even for a file that grows while it is read.
    const QByteArray bytes = file.read(static_cast<qint64>(cap) + 1);
    file.close();
    size = static_cast<std::uint64_t>(bytes.size());
    if (size == 0 || size > cap) return false;
    if (data != nullptr) *data = bytes;
    return true;
}

CStringUtf8 makeDataUrl(const CStringUtf8& mediaType, const QByteArray& data) {
    return "data:" + mediaType + ";base64," + CStringUtf8(data.toBase64().constData());
}

TOpenFileDialog& openFileDialog() {
    static TOpenFileDialog dialog;
    return dialog;
}

QString chooseOpenFile(scl::IWindow* window, const QString& caption, const QString& folder,
                       const QString& firstFilter, const QString& secondFilter) {
    QWidget* parent = nullptr;
    if (window != nullptr && window->isWindow()) parent = qobject_cast<QWidget*>(window->qObject());
    const TOpenFileDialog& installed = openFileDialog();
    const TOpenFileDialog& dialog = installed ? installed : TOpenFileDialog(&detail_filedialogs::systemDialog);
    return dialog(parent, caption, folder, firstFilter + secondFilter, firstFilter);
}

bool chooseImageFile(scl::IWindow* window, const CStringUtf8& caption, const CStringUtf8& imageFilter,
                     const CStringUtf8& allFilter, scl::CImage& image) {
    using namespace detail_filedialogs;
    static QString lastFolder;
    if (lastFolder.isEmpty()) lastFolder = lastLocation(QStandardPaths::PicturesLocation);
    const QString path = chooseOpenFile(window, toQ(caption), lastFolder, toQ(imageFilter), toQ(allFilter));
    if (path.isEmpty()) return true;
    lastFolder = QFileInfo(path).absolutePath();
    return image.load(fromQ(path), scl::CPosition());
}

bool chooseMediaFile(scl::IWindow* window, const CStringUtf8& caption, const CStringUtf8& filterArgument,
                     const CStringUtf8& extraFilter, const CStringUtf8& kind, CStringUtf8& path, std::uint64_t limit,
                     char** data, std::uint64_t& size, CStringUtf8* base64) {
    using namespace detail_filedialogs;
    static QString lastFolder;
    size = 0;
    if (lastFolder.isEmpty()) {
        const std::string lowered = kind.toLower().c_str();
        if (lowered.find("video") != std::string::npos)
            lastFolder = lastLocation(QStandardPaths::MoviesLocation);
        else if (lowered.find("image") != std::string::npos)
            lastFolder = lastLocation(QStandardPaths::PicturesLocation);
    }
    const QString filter =
        toQ(tvl::base::formatArg(CStringsBundle::instance().getString("dlg.file-dialog.media-files-filter"),
                                 filterArgument));
    const QString chosen = chooseOpenFile(window, toQ(caption), lastFolder, filter, toQ(extraFilter));
    if (chosen.isEmpty()) return false;
    lastFolder = QFileInfo(chosen).absolutePath();
    QByteArray bytes;
    if (!readUploadFile(chosen, limit, size, &bytes)) return false;
    path = fromQ(chosen);
    if (data != nullptr) {
        *data = new char[static_cast<std::size_t>(bytes.size())];
        std::memcpy(*data, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    if (base64 != nullptr) *base64 = CStringUtf8(bytes.toBase64().constData());
    return true;
}

}  // namespace gui
}  // namespace Poker
