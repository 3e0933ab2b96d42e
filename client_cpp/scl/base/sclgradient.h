#pragma once

// Colour gradients of skins (grid backgrounds): a Qt gradient with its
// stops, handed to a widget as its window brush or written as style-sheet
// text. Only linear gradients exist.

#include <cstdint>
#include <memory>

#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"

class QGradient;
class QObject;

namespace Poker {
namespace scl {

class CGradient {
public:
    enum EType : std::uint32_t { gtLinear = 0 };

    virtual ~CGradient();
    virtual tvl::base::CStringUtf8 toStyleSheet() const = 0;

    // Adds a stop (position normally 0 to 1) with a toolkit colour word.
    void setColorAt(std::uint32_t colour, double position);
    bool isEmpty() const { return m_empty; }
    std::uint32_t getType() const { return m_type; }
    const QGradient& getGradient() const { return *m_gradient; }
    // The window object of a control: a widget gets a palette whose window
    // brush is the gradient; a Qt Quick object is left alone. False while
    // the gradient has no stop.
    bool applyTo(QObject* windowObject) const;
    // "stop: <position> rgba( r, g, b, a ), ..." in ascending position.
    tvl::base::CStringUtf8 getStopsText() const;

protected:
    CGradient(QGradient* gradient, std::uint32_t type);

private:
    std::unique_ptr<QGradient> m_gradient;
    std::uint32_t m_type;
    bool m_empty = true;
};

class CLinearGradient : public CGradient {
public:
    CLinearGradient(const CPoint& start, const CPoint& end);
    tvl::base::CStringUtf8 toStyleSheet() const override;

    const CPoint& getStart() const { return m_start; }
    const CPoint& getEnd() const { return m_end; }

private:
    CPoint m_start;
    CPoint m_end;
};

}  // namespace scl
}  // namespace Poker
