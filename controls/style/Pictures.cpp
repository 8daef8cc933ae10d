#include "Pictures.h"

#include "PictureData.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The image only wraps the compiled-in pixels: no copy of them is made (a pixmap of an opaque
// picture shares them too; one with alpha gets them premultiplied).
QImage wrapped(const PictureData &picture)
{
    return QImage(reinterpret_cast<const uchar *>(picture.pixels), picture.width, picture.height,
        picture.width * qsizetype(sizeof(*picture.pixels)),
        picture.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

// One pixmap per picture and ratio, however many windows show it, as for pictures read from
// files. A 1x or 2x screen gets the drawing made for it, as it is; a screen in between or above
// gets the 2x drawing scaled smoothly to its ratio, which keeps more of its detail than the 1x
// drawing enlarged would.
QPixmap pixmap(const PictureData &one, const PictureData &two, qreal ratio, const QString &key)
{
    if (!(ratio > 1))
        ratio = 1;
    const QString cacheKey = key + u'@' + QString::number(ratio);
    QPixmap shown;
    if (QPixmapCache::find(cacheKey, &shown))
        return shown;
    if (ratio == 1) {
        shown = QPixmap::fromImage(wrapped(one));
    } else if (ratio == 2) {
        shown = QPixmap::fromImage(wrapped(two));
    } else {
        shown = QPixmap::fromImage(wrapped(two).scaled(qRound(one.width * ratio),
            qRound(one.height * ratio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    shown.setDevicePixelRatio(ratio);
    QPixmapCache::insert(cacheKey, shown);
    return shown;
}

// The icon's renderings, smallest first: the sizes a window carries, then those Qt asks for on a
// 2x screen. Larger icons come from the installed icon theme, which desktops read through the
// desktop entry: a window that carried them would hold their pixels, and Qt's conversions of them,
// for every window.
const std::array<const PictureData *, 4> iconSizes {
    &picture_data::icon16, &picture_data::icon32, &picture_data::icon48, &picture_data::icon64};
const std::array<const PictureData *, 6> renderings {&picture_data::icon16, &picture_data::icon32,
    &picture_data::icon48, &picture_data::icon64, &picture_data::icon96, &picture_data::icon128};

// The program's icon from its compiled-in renderings. It names its sizes without touching their
// pixels, and wraps a size's pixels only when that size is asked for: building the icon at start
// costs nothing, and a window manager that takes every size (X's _NET_WM_ICON) gets each one
// as rendered.
class CompiledIconEngine final : public QIconEngine
{
public:
    QIconEngine *clone() const override { return new CompiledIconEngine; }

    QString key() const override { return u"zw-compiled-icon"_s; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const PictureData *size : iconSizes)
            sizes.append(QSize(size->width, size->height));
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const PictureData &best = bestFor(size);
        return QSize(best.width, best.height)
            .scaled(size, Qt::KeepAspectRatio)
            .boundedTo(QSize(best.width, best.height));
    }

    // The rendering of the size asked for; for another size the next larger one scaled down
    // (or the largest, never enlarged).
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const PictureData &best = bestFor(size);
        QImage image = wrapped(best);
        if (best.width > size.width() || best.height > size.height())
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Kept in the compiled-in form: X's window icon takes it as it is, where a pixmap in the
        // screen's form would be converted back pixel by pixel, every size for every window.
        QPixmap shown = QPixmap::fromImage(image, Qt::NoFormatConversion);
        if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            const QStyleOption option;
            shown = QApplication::style()->generatedIconPixmap(mode, shown, &option);
        }
        return shown;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        QPixmap shown = pixmap(rect.size() * ratio, mode, state);
        shown.setDevicePixelRatio(ratio);
        const QSizeF logical = shown.deviceIndependentSize();
        painter->drawPixmap(QPointF(rect.x() + (rect.width() - logical.width()) / 2,
                                rect.y() + (rect.height() - logical.height()) / 2),
            shown);
    }

private:
    static const PictureData &bestFor(const QSize &size)
    {
        for (const PictureData *candidate : renderings)
            if (candidate->width >= size.width() && candidate->height >= size.height())
                return *candidate;
        return *renderings.back();
    }
};

qreal highestRatio()
{
    return qApp->devicePixelRatio();
}

} // namespace

namespace pictures {

QPixmap banner(qreal devicePixelRatio)
{
    return pixmap(picture_data::banner, picture_data::banner2x, devicePixelRatio, u"zw-banner"_s);
}

QPixmap logo(qreal devicePixelRatio)
{
    return pixmap(picture_data::logo, picture_data::logo2x, devicePixelRatio, u"zw-logo"_s);
}

QPixmap checkMark(qreal devicePixelRatio)
{
    return pixmap(
        picture_data::checkMark, picture_data::checkMark2x, devicePixelRatio, u"zw-checkmark"_s);
}

QPixmap banner()
{
    return banner(highestRatio());
}

QPixmap logo()
{
    return logo(highestRatio());
}

QPixmap checkMark()
{
    return checkMark(highestRatio());
}

QIcon programIcon()
{
    return QIcon(new CompiledIconEngine);
}

} // namespace pictures
