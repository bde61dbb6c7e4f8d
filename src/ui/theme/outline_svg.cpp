/*
 * Reads a small subset of SVG into one painter path and strokes it. parseOutlineSvg walks the XML
 * once: the svg element sets the view box and pen, and other elements go to appendElement, which
 * adds their shapes to the shared outline. Path data runs through parseSvgPathData, which pulls
 * values from a Tokens cursor and hands arcs to appendArc. OutlineSvg::render then maps view-box
 * units onto the target rectangle.
 */
#include "ui/theme/outline_svg.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QXmlStreamReader>

#include <cmath>
#include <numbers>
#include <optional>

namespace tw::ui {

namespace {

// Reads the numbers, flags and command letters of path data and point lists.
class Tokens {
public:
    // Keeps a view and not a copy, so the text must outlive the reader.
    explicit Tokens(QStringView text) : text_(text) {}

    bool atEnd() {
        skipSeparators();
        return pos_ >= text_.size();
    }
    // Returns nothing when a digit or sign comes next, which is how parseSvgPathData learns to
    // repeat the last command. The letter e is left out because it marks an exponent.
    std::optional<QChar> command() {
        skipSeparators();
        if (pos_ < text_.size() && text_[pos_].isLetter() && text_[pos_] != u'e' && text_[pos_] != u'E')
            return text_[pos_++];
        return std::nullopt;
    }
    // Takes the longest number at the cursor, so "1.5.5" reads as 1.5 and then .5, and "3-4" as 3
    // and then -4. On failure the cursor returns to where the number would have begun.
    std::optional<double> number() {
        skipSeparators();
        const qsizetype start = pos_;
        if (pos_ < text_.size() && (text_[pos_] == u'+' || text_[pos_] == u'-'))
            ++pos_;
        const qsizetype digitsFrom = pos_;
        skipDigits();
        if (pos_ < text_.size() && text_[pos_] == u'.') {
            ++pos_;
            skipDigits();
        }
        // Refuses a bare sign, and a point with no digit on either side.
        if (pos_ == digitsFrom || (pos_ == digitsFrom + 1 && text_[digitsFrom] == u'.')) {
            pos_ = start;
            return std::nullopt;
        }
        if (pos_ < text_.size() && (text_[pos_] == u'e' || text_[pos_] == u'E')) {
            const qsizetype mark = pos_++;
            if (pos_ < text_.size() && (text_[pos_] == u'+' || text_[pos_] == u'-'))
                ++pos_;
            const qsizetype exponentFrom = pos_;
            skipDigits();
            if (pos_ == exponentFrom)
                pos_ = mark; // "2em": the number ends before the letter
        }
        bool ok = false;
        const double value = text_.sliced(start, pos_ - start).toDouble(&ok);
        // A value too large for a double, such as 1e999, counts as no number.
        if (!ok || !std::isfinite(value)) {
            pos_ = start;
            return std::nullopt;
        }
        return value;
    }
    // Arc flags may stand without separators: "a1 1 0 011 1".
    std::optional<bool> flag() {
        skipSeparators();
        // Takes exactly one character: "011" gives 0, then 1, and leaves the last 1 for the
        // coordinate, where number() would swallow all three.
        if (pos_ < text_.size() && (text_[pos_] == u'0' || text_[pos_] == u'1'))
            return text_[pos_++] == u'1';
        return std::nullopt;
    }

private:
    void skipSeparators() {
        while (pos_ < text_.size() && (text_[pos_].isSpace() || text_[pos_] == u','))
            ++pos_;
    }
    void skipDigits() {
        while (pos_ < text_.size() && text_[pos_].isDigit())
            ++pos_;
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

// The elliptical arc from `from` to `to` as cubic Béziers, after the SVG implementation notes
// (endpoint to centre parameterisation, radii scaled up when they cannot reach).
void appendArc(QPainterPath &path, QPointF from, double rx, double ry, double rotationDegrees, bool largeArc,
               bool sweep, QPointF to) {
    // With equal ends x1 and y1 would both be zero, and so would the denominator further down.
    if (from == to)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // A zero radius degenerates to a straight line, and reach would divide by it.
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const double phi = rotationDegrees * std::numbers::pi / 180;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    // Half the chord, turned into the ellipse's own axes. Measured from the chord's midpoint, the
    // arc runs from (x1, y1) to (-x1, -y1).
    const double hx = (from.x() - to.x()) / 2, hy = (from.y() - to.y()) / 2;
    const double x1 = cosPhi * hx + sinPhi * hy, y1 = -sinPhi * hx + cosPhi * hy;
    // Above 1 the ellipse cannot touch both ends. A level chord of length 4 with radii of 1 gives
    // 2 * 2 / 1 = 4, so both radii grow by sqrt(4) to 2 and the chord becomes a diameter.
    const double reach = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (reach > 1) {
        rx *= std::sqrt(reach);
        ry *= std::sqrt(reach);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After scaling up, the numerator should be zero but may round to just below it; the square
    // root would then be NaN.
    double scale = std::sqrt(std::max(0.0, numerator / denominator));
    // Two centres fit, one on each side of the chord; equal flags choose the negative root.
    if (largeArc == sweep)
        scale = -scale;
    const double cx1 = scale * rx * y1 / ry, cy1 = -scale * ry * x1 / rx;
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;

    const auto angle = [](double ux, double uy, double vx, double vy) { return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy); };
    const double startAngle = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    // atan2 gives the short way round, between -pi and pi. A full turn is then added or taken away
    // until the sign agrees with sweep: -90 degrees with sweep set becomes 270.
    double sweepAngle = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    if (!sweep && sweepAngle > 0)
        sweepAngle -= 2 * std::numbers::pi;
    else if (sweep && sweepAngle < 0)
        sweepAngle += 2 * std::numbers::pi;

    const auto point = [&](double t) {
        return QPointF(cx + rx * std::cos(t) * cosPhi - ry * std::sin(t) * sinPhi,
                       cy + rx * std::cos(t) * sinPhi + ry * std::sin(t) * cosPhi);
    };
    // The derivative of point by t, which gives the direction and length of the Bézier handles.
    const auto tangent = [&](double t) {
        return QPointF(-rx * std::sin(t) * cosPhi - ry * std::cos(t) * sinPhi,
                       -rx * std::sin(t) * sinPhi + ry * std::cos(t) * cosPhi);
    };
    // Each cubic covers at most a quarter turn, as the fit worsens over longer spans. The tiny
    // subtraction keeps rounding from adding a piece, so a half turn gives 2 and not 3.
    const int segments = std::max(1, int(std::ceil(std::abs(sweepAngle) / (std::numbers::pi / 2) - 1e-9)));
    const double step = sweepAngle / segments;
    // Handle length for one piece, about 0.552 of the radius for a quarter turn. It takes the sign
    // of step, so the handles also point the right way when the arc runs backwards.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < segments; ++i) {
        const double t1 = startAngle + i * step, t2 = t1 + step;
        // The last piece ends on the given point itself, so rounding in point() leaves no gap
        // before the next segment.
        const QPointF end = i == segments - 1 ? to : point(t2);
        path.cubicTo(point(t1) + k * tangent(t1), end - k * tangent(t2), end);
    }
}

QStringView text(const QXmlStreamAttributes &attributes, const char *name) {
    return attributes.value(QLatin1StringView(name));
}

// Text after the number is ignored, so "24px" reads as 24. A missing, empty or unreadable value
// gives the fallback.
double attribute(const QXmlStreamAttributes &attributes, const char *name, double fallback = 0) {
    const QStringView value = text(attributes, name);
    if (value.isEmpty())
        return fallback;
    return Tokens(value).number().value_or(fallback);
}

// Stops at the first incomplete pair, so an odd number at the end is dropped. With no pair at all
// the path stays untouched, even when close is set.
void appendPoints(QPainterPath &path, QStringView points, bool close) {
    Tokens tokens(points);
    bool first = true;
    while (true) {
        const auto x = tokens.number();
        const auto y = tokens.number();
        if (!x || !y)
            break;
        if (first)
            path.moveTo(*x, *y);
        else
            path.lineTo(*x, *y);
        first = false;
    }
    if (close && !first)
        path.closeSubpath();
}

// Elements not named here, such as g, add nothing themselves, but their children still arrive,
// because parseOutlineSvg visits start elements at every depth.
void appendElement(QPainterPath &path, QStringView element, const QXmlStreamAttributes &a) {
    if (element == u"path") {
        path.addPath(parseSvgPathData(text(a, "d")));
    } else if (element == u"circle") {
        const double r = attribute(a, "r");
        if (r > 0)
            path.addEllipse(QPointF(attribute(a, "cx"), attribute(a, "cy")), r, r);
    } else if (element == u"ellipse") {
        const double rx = attribute(a, "rx"), ry = attribute(a, "ry");
        if (rx > 0 && ry > 0)
            path.addEllipse(QPointF(attribute(a, "cx"), attribute(a, "cy")), rx, ry);
    } else if (element == u"line") {
        path.moveTo(attribute(a, "x1"), attribute(a, "y1"));
        path.lineTo(attribute(a, "x2"), attribute(a, "y2"));
    } else if (element == u"polyline" || element == u"polygon") {
        appendPoints(path, text(a, "points"), element == u"polygon");
    } else if (element == u"rect") {
        const QRectF rect(attribute(a, "x"), attribute(a, "y"), attribute(a, "width"), attribute(a, "height"));
        if (rect.isEmpty())
            return;
        // A missing radius takes the other one; neither may exceed half the side.
        double rx = attribute(a, "rx", -1), ry = attribute(a, "ry", -1);
        // Here -1 stands for a missing radius: either one given as 4 makes both 4, and with
        // neither both become 0. rx has to be settled first, since ry falls back on it.
        rx = rx < 0 ? std::max(ry, 0.0) : rx;
        ry = ry < 0 ? rx : ry;
        path.addRoundedRect(rect, std::min(rx, rect.width() / 2), std::min(ry, rect.height() / 2));
    }
}

} // namespace

// Each round handles one command with one set of arguments. Without a new letter the last command
// repeats, so "L1 1 2 2" draws two lines. Arguments are read in full before anything is drawn, so
// an incomplete set adds nothing, while the segments before it remain.
QPainterPath parseSvgPathData(QStringView data) {
    QPainterPath path;
    Tokens tokens(data);
    // All three are absolute, also after relative commands. lastControl has a meaning only while
    // previous is a curve.
    QPointF current, subpathStart, lastControl;
    QChar command, previous;
    while (!tokens.atEnd()) {
        if (const auto letter = tokens.command())
            command = *letter;
        else if (command.isNull())
            break; // numbers with no command before them
        const bool relative = command.isLower();
        // Fixed for the whole command: in a relative c, both control points and the end point
        // count from the same start, not from one another.
        const QPointF origin = relative ? current : QPointF();
        const QChar kind = command.toUpper();
        const auto point = [&]() -> std::optional<QPointF> {
            const auto x = tokens.number();
            const auto y = x ? tokens.number() : std::nullopt;
            if (!y)
                return std::nullopt;
            return origin + QPointF(*x, *y);
        };
        // S and T mirror the last control point only after a curve of their own family; otherwise
        // the current point serves as control point. At (10, 0) with a last control point of (8,
        // 3), the mirrored one is (12, -3).
        const bool smoothAfterCurve = (kind == u'S' && (previous == u'C' || previous == u'S')) ||
                                      (kind == u'T' && (previous == u'Q' || previous == u'T'));
        const QPointF reflected = smoothAfterCurve ? 2 * current - lastControl : current;

        if (kind == u'Z') {
            path.closeSubpath();
            current = subpathStart;
            command = QChar(); // a number straight after Z is an error
        } else if (kind == u'M') {
            const auto p = point();
            if (!p)
                break;
            path.moveTo(*p);
            current = subpathStart = *p;
            command = relative ? u'l' : u'L'; // further pairs draw lines
        } else if (kind == u'L') {
            const auto p = point();
            if (!p)
                break;
            path.lineTo(*p);
            current = *p;
        } else if (kind == u'H' || kind == u'V') {
            const auto value = tokens.number();
            if (!value)
                break;
            // For an absolute command origin is zero, so the value replaces the coordinate; for a
            // relative one it is added. The other coordinate stays.
            if (kind == u'H')
                current.setX(origin.x() + *value);
            else
                current.setY(origin.y() + *value);
            path.lineTo(current);
        } else if (kind == u'C' || kind == u'S') {
            const auto c1 = kind == u'C' ? point() : std::optional(reflected);
            const auto c2 = c1 ? point() : std::nullopt;
            const auto end = c2 ? point() : std::nullopt;
            if (!end)
                break;
            path.cubicTo(*c1, *c2, *end);
            lastControl = *c2;
            current = *end;
        } else if (kind == u'Q' || kind == u'T') {
            const auto control = kind == u'Q' ? point() : std::optional(reflected);
            const auto end = control ? point() : std::nullopt;
            if (!end)
                break;
            path.quadTo(*control, *end);
            // After T this is the mirrored point, so a run of T commands goes on mirroring its own
            // result.
            lastControl = *control;
            current = *end;
        } else if (kind == u'A') {
            const auto rx = tokens.number();
            const auto ry = rx ? tokens.number() : std::nullopt;
            const auto rotation = ry ? tokens.number() : std::nullopt;
            const auto large = rotation ? tokens.flag() : std::nullopt;
            const auto sweep = large ? tokens.flag() : std::nullopt;
            const auto end = sweep ? point() : std::nullopt;
            if (!end)
                break;
            appendArc(path, current, *rx, *ry, *rotation, *large, *sweep, *end);
            current = *end;
        } else {
            break; // not a path command
        }
        previous = kind;
    }
    return path;
}

OutlineSvg parseOutlineSvg(const QByteArray &svg) {
    OutlineSvg icon;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"svg") {
            Tokens box(text(a, "viewBox"));
            const auto x = box.number(), y = box.number(), w = box.number(), h = box.number();
            // A failed number() leaves the cursor before the same text, so the reads after it fail
            // too. That w and h are set therefore proves that x and y are.
            icon.viewBox = w && h ? QRectF(*x, *y, *w, *h)
                                  : QRectF(0, 0, attribute(a, "width"), attribute(a, "height"));
            // Missing attributes take SVG's defaults of width 1, butt caps and mitre joins, not
            // the initial values of the struct's members.
            icon.strokeWidth = attribute(a, "stroke-width", 1);
            const QStringView cap = text(a, "stroke-linecap");
            icon.cap = cap == u"round" ? Qt::RoundCap : cap == u"square" ? Qt::SquareCap : Qt::FlatCap;
            const QStringView join = text(a, "stroke-linejoin");
            icon.join = join == u"round" ? Qt::RoundJoin : join == u"bevel" ? Qt::BevelJoin : Qt::SvgMiterJoin;
        } else {
            appendElement(icon.outline, xml.name(), a);
        }
    }
    // An XML error discards the shapes already read as well; the empty result is not valid, so
    // render draws nothing.
    if (xml.hasError())
        return {};
    return icon;
}

void OutlineSvg::render(QPainter &painter, const QRectF &target, const QColor &color) const {
    if (!isValid())
        return;
    // Fitted whole and centred, as SVG's default "xMidYMid meet".
    const double scale = std::min(target.width() / viewBox.width(), target.height() / viewBox.height());
    // Where the view box's top left corner lands. A 24 by 24 box in a 48 by 60 target at the
    // origin has scale 2 and centre (24, 30), which puts the corner at (0, 6).
    const QPointF offset = target.center() - scale * (viewBox.center() - viewBox.topLeft());
    QPen pen(color, strokeWidth, Qt::SolidLine, cap, join);
    // SVG's default limit; Qt's own is 2.
    pen.setMiterLimit(4);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The transform set last acts first: a point loses the view box's origin, is scaled, then
    // moves by offset. The pen scales too, so a stroke width of 2 at scale 2 comes out 4 wide.
    painter.translate(offset);
    painter.scale(scale, scale);
    painter.translate(-viewBox.topLeft());
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.restore();
}

} // namespace tw::ui
