#include "scl/private/Quick/QtQuickImageProvider.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>

#include <QtQml/QQmlEngine>

#include "common/config/QtHelpers.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

std::size_t QtQuickImageProvider::CHashUtf8::operator()(const CStringUtf8& text) const {
    return std::hash<std::string>()(std::string(text.c_str(), text.size()));
}

QtQuickImageProvider::QtQuickImageProvider(IWindow* window, QQmlEngine* engine)
    : QQuickImageProvider(QQmlImageProviderBase::Pixmap), m_window(window), m_engine(engine),
      m_typeName(typeNameOf(window)) {
    m_images.max_load_factor(1.0f);
}

QtQuickImageProvider::~QtQuickImageProvider() { m_images.clear(); }

QString QtQuickImageProvider::typeNameOf(const IWindow* window) {
    if (window == nullptr) return QString();
    const char* raw = typeid(*window).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled != nullptr ? demangled : raw);
    std::free(demangled);
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    name = name.mid(name.lastIndexOf(QLatin1Char('_')) + 1);
    QString kept;
    for (const QChar c : name) {
        const QChar::Category category = c.category();
        if (category == QChar::Letter_Uppercase || category == QChar::Letter_Lowercase ||
            category == QChar::Number_DecimalDigit) {
            kept.append(c);
        }
    }
    return kept;
}

QString QtQuickImageProvider::providerId() const {
    const CStringUtf8 address = CStringUtf8::fromUInt64(reinterpret_cast<std::uintptr_t>(m_window), 16);
    return Poker::common::toQString(
        tvl::base::formatArg(CStringUtf8("%1-%2"), Poker::common::fromQString(m_typeName), address));
}

QString QtQuickImageProvider::imageUrl(const CStringUtf8& id) const {
    return QStringLiteral("image://%1/%2").arg(providerId(), Poker::common::toQString(id));
}

QtQuickImageProvider* QtQuickImageProvider::registerProvider(IWindow* window, QQmlEngine* engine) {
    auto* provider = new QtQuickImageProvider(window, engine);
    const QString id = provider->providerId();
    if (auto* existing = dynamic_cast<QtQuickImageProvider*>(engine->imageProvider(id))) {
        delete provider;
        return existing;
    }
    engine->addImageProvider(id, provider);
    return provider;
}

void QtQuickImageProvider::unregisterProvider(QtQuickImageProvider*& provider) {
    if (provider == nullptr) return;
    // The engine deletes the provider it held.
    if (provider->m_engine != nullptr) provider->m_engine->removeImageProvider(provider->providerId());
    provider = nullptr;
}

void QtQuickImageProvider::setImage(const CStringUtf8& id, const CImage& image) {
    auto found = m_images.find(id);
    if (found != m_images.end()) {
        if (image.isNull()) {
            m_images.erase(found);
        } else {
            found->second = image;
        }
        return;
    }
    if (!image.isNull()) m_images.emplace(id, image);
}

bool QtQuickImageProvider::hasImage(const CStringUtf8& id) const { return m_images.count(id) != 0; }

QPixmap QtQuickImageProvider::requestPixmap(const QString& id, QSize* size, const QSize&) {
    // The image stays stored: an Image that loads its source again (a
    // re-created item, a reloaded source) gets the same picture, not nothing.
    auto found = m_images.find(Poker::common::fromQString(id));
    QPixmap pixmap;
    if (found != m_images.end()) pixmap = found->second.getPixmap();
    if (!pixmap.isNull() && size != nullptr) *size = pixmap.size();
    return pixmap;
}

}  // namespace scl
}  // namespace Poker
