#pragma once

// The open-file dialogs of the forms and the reading of a chosen file for a
// web page: one dialog routine (which tests replace), one capped reader and
// one data-URL builder, shared by the web-view forms and the utilities.
// GUI thread only.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <functional>

#include "tvl/Core/StringUtf8.h"

class QWidget;

namespace Poker {
namespace scl {
class CImage;
class IWindow;
}  // namespace scl
namespace gui {

// The most that a file chosen for a page may hold when the page names no
// limit: the whole file goes into memory and, as Base64, into one script.
const std::uint64_t kUploadClientCap = 16ull * 1024 * 1024;

// Reads a chosen file: false when it cannot be opened, is empty, or holds
// more than `limit` (kUploadClientCap when 0), never reading more than the
// limit. `size` tells the caller which it was (the bytes found or read).
bool readUploadFile(const QString& path, std::uint64_t limit, std::uint64_t& size, QByteArray* data);

// A data URL (RFC 2397) of the bytes in Base64 (RFC 4648, padded): "data:" +
// the media type + ";base64," + the Base64 text.
tvl::base::CStringUtf8 makeDataUrl(const tvl::base::CStringUtf8& mediaType, const QByteArray& data);

// The open-file dialog: (parent widget or null, caption, folder, filter
// list, the filter it opens on) gives the chosen path, empty when cancelled.
using TOpenFileDialog =
    std::function<QString(QWidget*, const QString&, const QString&, const QString&, const QString&)>;
// The dialog every chooser below opens; tests put in their own (null puts
// the system's back).
TOpenFileDialog& openFileDialog();

// Opens the dialog over the window (its widget; none for a Qt Quick form)
// in `folder`: the filter list is the first filter followed directly by the
// second (the texts carry Qt's ";;" where two entries are meant), opened on
// the first.
QString chooseOpenFile(scl::IWindow* window, const QString& caption, const QString& folder,
                       const QString& firstFilter, const QString& secondFilter);

// Asks for an image in the folder of the last one (the Pictures folder at
// first) and loads it: true when cancelled (the image is left as it was) or
// loaded, false when the chosen file does not load.
bool chooseImageFile(scl::IWindow* window, const tvl::base::CStringUtf8& caption,
                     const tvl::base::CStringUtf8& imageFilter, const tvl::base::CStringUtf8& allFilter,
                     scl::CImage& image);

// Asks for a media file (the bundle's "dlg.file-dialog.media-files-filter"
// around `filterArgument`, then `extraFilter`) in the folder of the last one
// (the Movies or Pictures folder at first, by `kind`) and reads it with
// readUploadFile: true when read. The raw data goes to a new array (delete[]
// by the caller), the Base64 text to `base64`, when given.
bool chooseMediaFile(scl::IWindow* window, const tvl::base::CStringUtf8& caption,
                     const tvl::base::CStringUtf8& filterArgument, const tvl::base::CStringUtf8& extraFilter,
                     const tvl::base::CStringUtf8& kind, tvl::base::CStringUtf8& path, std::uint64_t limit, char** data,
                     std::uint64_t& size, tvl::base::CStringUtf8* base64);

}  // namespace gui
}  // namespace Poker
