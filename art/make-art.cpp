// Draws the launcher's and the converter's artwork: the application icon at 32x32 and 16x16
// (16-colour palette, the first entry transparent), the same icon smooth at 48, 64, 128 and 256
// pixels and as a scalable SVG for the desktop's icon theme, the map picture of the title card
// (progressive JPEG, 745x712) and its title banner (baseline JPEG, 556x219).
//
// Everything is drawn from code so the pictures can be remade: run art/make-art.sh.

#include <QGuiApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegularExpression>
#include <QtMath>

#include <cstdio>
#include <vector>

namespace
{

// The classic 16-colour display palette, with dark magenta given up for transparency.
const QList<QRgb> kIconPalette = {
    qRgba(0, 0, 0, 0),   qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),
    qRgb(128, 128, 0),   qRgb(0, 0, 128),   qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// A four-pointed compass star centred on c: the north point red, the others white, each point
// split into a lit and a shaded half so it reads as relief.
void DrawCompassStar(QPainter& p, QPointF c, double rLong, double rShort, QColor north,
                     QColor northShade, QColor lit, QColor shade)
{
    for (int i = 0; i < 4; ++i)
    {
        const double a = qDegreesToRadians(-90.0 + 90.0 * i); // north first, clockwise
        const QPointF tip(c.x() + rLong * std::cos(a), c.y() + rLong * std::sin(a));
        const double aL = a - M_PI / 4, aR = a + M_PI / 4;
        const QPointF left(c.x() + rShort * std::cos(aL), c.y() + rShort * std::sin(aL));
        const QPointF right(c.x() + rShort * std::cos(aR), c.y() + rShort * std::sin(aR));
        p.setBrush(i == 0 ? north : lit);
        p.drawPolygon(QPolygonF({c, left, tip}));
        p.setBrush(i == 0 ? northShade : shade);
        p.drawPolygon(QPolygonF({c, tip, right}));
    }
}

// The icon is drawn pixel for pixel at its own size, without smoothing, in palette colours
// only, so nothing blurs into a colour the palette lacks.
QImage DrawIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const double u = size / 32.0;

    // Navy tile with a black edge and clipped corners.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const bool edgeX = x == 0 || x == size - 1, edgeY = y == 0 || y == size - 1;
            if (edgeX && edgeY)
                continue;
            img.setPixel(x, y, edgeX || edgeY ? qRgb(0, 0, 0) : qRgb(0, 0, 128));
        }

    QPainter p(&img);
    // The grid: one-pixel teal lines, fewer on the small icon.
    const int step = size >= 32 ? 6 : 5;
    p.setPen(QPen(QColor(0, 128, 128), 0));
    for (int k = size >= 32 ? 4 : 3; k < size - 1; k += step)
    {
        p.drawLine(k, 1, k, size - 2);
        p.drawLine(1, k, size - 2, k);
    }

    // The compass ring and star.
    const QPointF c(size / 2.0, size / 2.0);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 0), 0));
    p.drawEllipse(c, 9.5 * u, 9.5 * u);
    p.setPen(Qt::NoPen);
    DrawCompassStar(p, c, 14.0 * u, 4.0 * u, QColor(255, 0, 0), QColor(128, 0, 0),
                    QColor(255, 255, 255), QColor(192, 192, 192));
    p.end();

    const QImage& small = img;
    QImage out(size, size, QImage::Format_Indexed8);
    out.setColorTable(kIconPalette);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const QRgb px = small.pixel(x, y);
            int best = 0;
            if (qAlpha(px) >= 128)
            {
                const QColor col = QColor::fromRgba(px);
                const int r = col.red(), g = col.green(), b = col.blue();
                long bestDist = -1;
                for (int i = 1; i < kIconPalette.size(); ++i)
                {
                    const QRgb q = kIconPalette[i];
                    const long d = (r - qRed(q)) * (r - qRed(q)) +
                                   (g - qGreen(q)) * (g - qGreen(q)) +
                                   (b - qBlue(q)) * (b - qBlue(q));
                    if (bestDist < 0 || d < bestDist)
                    {
                        bestDist = d;
                        best = i;
                    }
                }
            }
            out.setPixel(x, y, static_cast<uint>(best));
        }
    return out;
}

// One shape of the vector icon: a path filled, stroked, or both.
struct IconPart
{
    QPainterPath path;
    QColor fill;   // invalid: not filled
    QColor stroke; // invalid: not stroked
    double width = 0;
};

// The icon as shapes on a 32-unit square, for the sizes above 32 and the scalable icon: the tile,
// grid, ring and compass star of the pixel icon in the same palette colours, with lines thinner
// than a unit so they stay fine when the icon is large.
std::vector<IconPart> IconParts()
{
    std::vector<IconPart> parts;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0.5, 0.5, 31, 31), 2.5, 2.5);
    parts.push_back({tile, QColor(0, 0, 128), QColor(0, 0, 0), 0.75});

    QPainterPath grid; // the pixel icon's lines, at the centres of its pixel columns and rows
    for (double k = 4.5; k < 31; k += 6)
    {
        grid.moveTo(k, 1.25);
        grid.lineTo(k, 30.75);
        grid.moveTo(1.25, k);
        grid.lineTo(30.75, k);
    }
    parts.push_back({grid, QColor(), QColor(0, 128, 128), 0.5});

    const QPointF c(16, 16);
    QPainterPath ring;
    ring.addEllipse(c, 9.5, 9.5);
    parts.push_back({ring, QColor(), QColor(255, 255, 0), 0.9});

    // The compass star as DrawCompassStar draws it: north point red, each point lit and shaded.
    for (int i = 0; i < 4; ++i)
    {
        const double a = qDegreesToRadians(-90.0 + 90.0 * i);
        const QPointF tip(c.x() + 14 * std::cos(a), c.y() + 14 * std::sin(a));
        const double aL = a - M_PI / 4, aR = a + M_PI / 4;
        const QPointF left(c.x() + 4 * std::cos(aL), c.y() + 4 * std::sin(aL));
        const QPointF right(c.x() + 4 * std::cos(aR), c.y() + 4 * std::sin(aR));
        QPainterPath lit, shade;
        lit.addPolygon(QPolygonF({c, left, tip}));
        lit.closeSubpath();
        shade.addPolygon(QPolygonF({c, tip, right}));
        shade.closeSubpath();
        parts.push_back({lit, i == 0 ? QColor(255, 0, 0) : QColor(255, 255, 255)});
        parts.push_back({shade, i == 0 ? QColor(128, 0, 0) : QColor(192, 192, 192)});
    }
    return parts;
}

QImage DrawSmoothIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    for (const IconPart& part : IconParts())
    {
        p.setBrush(part.fill.isValid() ? QBrush(part.fill) : QBrush(Qt::NoBrush));
        p.setPen(part.stroke.isValid() ? QPen(part.stroke, part.width) : QPen(Qt::NoPen));
        p.drawPath(part.path);
    }
    p.end();
    return img;
}

QString SvgNumber(double v)
{
    return QString::number(v, 'f', 3).remove(QRegularExpression("\\.?0+$"));
}

// The same shapes as SVG path data: Qt keeps a path as moves, lines and cubic curves.
QString IconSvg()
{
    QString svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
                  "viewBox=\"0 0 32 32\">\n";
    for (const IconPart& part : IconParts())
    {
        QString d;
        QPointF start;
        for (int i = 0; i < part.path.elementCount(); ++i)
        {
            const QPainterPath::Element e = part.path.elementAt(i);
            if (e.isMoveTo())
                start = e;
            const char* command = e.isMoveTo()    ? "M"
                                  : e.isLineTo()  ? "L"
                                  : e.isCurveTo() ? "C"
                                                  : "";
            if (!d.isEmpty())
                d += ' ';
            d += command + SvgNumber(e.x) + ',' + SvgNumber(e.y);
            const bool ends =
                i + 1 == part.path.elementCount() || part.path.elementAt(i + 1).isMoveTo();
            if (ends && !e.isMoveTo() && QPointF(e) == start)
                d += " Z";
        }
        svg += "  <path d=\"" + d + "\" fill=\"" +
               (part.fill.isValid() ? part.fill.name() : QString("none")) + '"';
        if (part.stroke.isValid())
            svg += " stroke=\"" + part.stroke.name() + "\" stroke-width=\"" +
                   SvgNumber(part.width) + '"';
        svg += "/>\n";
    }
    return svg + "</svg>\n";
}

bool SaveText(const QString& text, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0)
    {
        std::fprintf(stderr, "make-art: %s: %s\n", qPrintable(path), qPrintable(f.errorString()));
        return false;
    }
    return true;
}

// The card's picture: a sheet of a survey map, a rectangular grid with graticule ticks, a few
// contour lines and a river, and a large compass rose over it.
QImage DrawMap()
{
    QImage img(745, 712, QImage::Format_RGB32);
    img.fill(QColor(250, 247, 236));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Contours: nested wobbly rings around two summits.
    const QPointF summits[] = {{210, 190}, {560, 520}};
    for (const QPointF& s : summits)
        for (int k = 1; k <= 9; ++k)
        {
            QPainterPath ring;
            for (int i = 0; i <= 72; ++i)
            {
                const double a = 2 * M_PI * i / 72;
                const double r =
                    26.0 * k * (1 + 0.12 * std::sin(3 * a + k) + 0.06 * std::cos(5 * a));
                const QPointF pt(s.x() + r * 1.15 * std::cos(a), s.y() + r * std::sin(a));
                i == 0 ? ring.moveTo(pt) : ring.lineTo(pt);
            }
            p.setPen(QPen(QColor(196, 150, 96), k % 5 == 0 ? 2.2 : 1.1));
            p.setBrush(Qt::NoBrush);
            p.drawPath(ring);
        }

    // A river from the top right to the bottom left.
    QPainterPath river(QPointF(745, 90));
    river.cubicTo(QPointF(560, 160), QPointF(520, 330), QPointF(380, 360));
    river.cubicTo(QPointF(240, 390), QPointF(160, 520), QPointF(0, 640));
    p.setPen(QPen(QColor(70, 130, 200), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(river);

    // The grid every 100 px, with coordinates along the margins.
    p.setPen(QPen(QColor(40, 90, 160), 1.6));
    for (int x = 22; x < 745; x += 100)
        p.drawLine(x, 0, x, 712);
    for (int y = 56; y < 712; y += 100)
        p.drawLine(0, y, 745, y);
    QFont f("DejaVu Sans", 13);
    p.setFont(f);
    p.setPen(QColor(40, 90, 160));
    for (int x = 122, e = 481; x < 745; x += 100, ++e)
        p.drawText(x + 4, 18, QString::number(e));
    for (int y = 156, n = 2149; y < 712; y += 100, --n)
        p.drawText(4, y - 4, QString::number(n));

    // Triangulation stations.
    const QPointF stations[] = {{150, 420}, {330, 250}, {470, 610}, {640, 300}};
    p.setPen(QPen(QColor(90, 90, 90), 1.2, Qt::DashLine));
    for (size_t i = 0; i < std::size(stations); ++i)
        for (size_t j = i + 1; j < std::size(stations); ++j)
            p.drawLine(stations[i], stations[j]);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    for (const QPointF& s : stations)
        p.drawPolygon(QPolygonF({s + QPointF(0, -10), s + QPointF(9, 6), s + QPointF(-9, 6)}));

    // The compass rose: two rings with degree ticks, then an eight-pointed star.
    const QPointF c(372, 356);
    p.setBrush(QColor(255, 255, 255, 200));
    p.setPen(QPen(QColor(20, 30, 70), 3));
    p.drawEllipse(c, 250, 250);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 30, 70), 1.5));
    p.drawEllipse(c, 222, 222);
    for (int d = 0; d < 360; d += 5)
    {
        const double a = qDegreesToRadians(double(d));
        const double r0 = d % 45 == 0 ? 206 : (d % 15 == 0 ? 212 : 216);
        p.drawLine(QPointF(c.x() + r0 * std::sin(a), c.y() - r0 * std::cos(a)),
                   QPointF(c.x() + 222 * std::sin(a), c.y() - 222 * std::cos(a)));
    }
    p.setPen(Qt::NoPen);
    // Intercardinal points, smaller and behind the cardinal ones.
    p.save();
    p.translate(c);
    p.rotate(45);
    DrawCompassStar(p, QPointF(0, 0), 150, 34, QColor(120, 130, 160), QColor(70, 80, 110),
                    QColor(120, 130, 160), QColor(70, 80, 110));
    p.restore();
    DrawCompassStar(p, c, 200, 46, QColor(200, 30, 30), QColor(130, 10, 10), QColor(235, 235, 240),
                    QColor(40, 50, 90));
    p.setPen(QPen(QColor(20, 30, 70), 2));
    p.setBrush(QColor(250, 247, 236));
    p.drawEllipse(c, 12, 12);

    QFont big("DejaVu Serif", 40, QFont::Bold);
    p.setFont(big);
    p.setPen(QColor(20, 30, 70));
    const QString letters[] = {"N", "E", "S", "O"};
    for (int i = 0; i < 4; ++i)
    {
        const double a = qDegreesToRadians(90.0 * i);
        const QPointF at(c.x() + 280 * std::sin(a), c.y() - 280 * std::cos(a));
        p.drawText(QRectF(at.x() - 40, at.y() - 32, 80, 64), Qt::AlignCenter, letters[i]);
    }
    p.end();
    return img;
}

// The banner above the card's title: a deep blue band with a survey traverse running across it
// and the names of the three coordinate systems the converter handles.
QImage DrawBanner()
{
    QImage img(556, 219, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 219);
    g.setColorAt(0, QColor(16, 40, 100));
    g.setColorAt(1, QColor(6, 18, 52));
    p.fillRect(img.rect(), g);

    p.setPen(QPen(QColor(60, 100, 170), 1));
    for (int x = 0; x < 556; x += 28)
        p.drawLine(x, 0, x, 219);
    for (int y = 11; y < 219; y += 28)
        p.drawLine(0, y, 556, y);

    const QPointF traverse[] = {{20, 180},  {110, 150}, {190, 172}, {280, 128},
                                {370, 150}, {450, 110}, {536, 132}};
    p.setPen(QPen(QColor(255, 210, 60), 3));
    for (size_t i = 1; i < std::size(traverse); ++i)
        p.drawLine(traverse[i - 1], traverse[i]);
    p.setBrush(QColor(255, 255, 255));
    p.setPen(QPen(QColor(255, 210, 60), 2));
    for (const QPointF& s : traverse)
        p.drawEllipse(s, 6, 6);

    // The largest bold type that leaves a margin on both sides.
    const QString title = "UTM  TME  GEO";
    QFont f("DejaVu Sans", 60, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    while (f.pointSize() > 10 && QFontMetrics(f).horizontalAdvance(title) > 516)
        f.setPointSize(f.pointSize() - 2);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(0, 6, 556, 100), Qt::AlignCenter, title);
    p.end();
    return img;
}

bool Save(const QImage& img, const QString& path, const char* format, bool progressive)
{
    QImageWriter w(path, format);
    if (format == QByteArray("jpeg"))
    {
        w.setQuality(88);
        w.setProgressiveScanWrite(progressive);
    }
    if (!w.write(img))
    {
        std::fprintf(stderr, "make-art: %s: %s\n", qPrintable(path), qPrintable(w.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    bool ok = Save(DrawIcon(32), dir + "/rumbex-32.png", "png", false);
    ok = Save(DrawIcon(16), dir + "/rumbex-16.png", "png", false) && ok;
    for (int size : {48, 64, 128, 256})
        ok = Save(DrawSmoothIcon(size), dir + QString("/rumbex-%1.png").arg(size), "png", false) &&
             ok;
    ok = SaveText(IconSvg(), dir + "/rumbex.svg") && ok;
    ok = Save(DrawMap(), dir + "/portada-mapa.jpg", "jpeg", true) && ok;
    ok = Save(DrawBanner(), dir + "/portada-titulo.jpg", "jpeg", false) && ok;
    return ok ? 0 : 1;
}
