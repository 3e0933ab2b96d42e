#pragma once

// Serves the toolkit's images to QML Image items: a control publishes an
// image under an id and points the item at "image://<provider>/<id>".

#include <unordered_map>

#include <QtQuick/QQuickImageProvider>

#include "scl/base/sclimage.h"
#include "tvl/Core/StringUtf8.h"

class QQmlEngine;

namespace Poker {
namespace scl {

class IWindow;

class QtQuickImageProvider : public QQuickImageProvider {
public:
    QtQuickImageProvider(IWindow* window, QQmlEngine* engine);
    ~QtQuickImageProvider() override;

    QString providerId() const;
    QString imageUrl(const tvl::base::CStringUtf8& id) const;
    static QtQuickImageProvider* registerProvider(IWindow* window, QQmlEngine* engine);
    static void unregisterProvider(QtQuickImageProvider*& provider);

    void setImage(const tvl::base::CStringUtf8& id, const CImage& image);
    bool hasImage(const tvl::base::CStringUtf8& id) const;
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The text that names a window's type in a provider id.
    static QString typeNameOf(const IWindow* window);

private:
    struct CHashUtf8 {
        std::size_t operator()(const tvl::base::CStringUtf8& text) const;
    };

    IWindow* m_window;
    QQmlEngine* m_engine;
    QString m_typeName;
    std::unordered_map<tvl::base::CStringUtf8, CImage, CHashUtf8> m_images;
};

}  // namespace scl
}  // namespace Poker
