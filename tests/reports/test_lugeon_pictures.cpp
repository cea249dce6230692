// The Lugeon geometry pictures of the report: a language may name pictures
// of its own, and a switch takes them again.
#include "reports/lugeon_pictures.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Names the gauge picture after a file of the test's.
class PictureNames : public QTranslator {
public:
    explicit PictureNames(const QString &gauge) : FGauge(gauge) {}
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QByteArray(context) == "LugeonPictures" && QByteArray(source).contains("gauge"))
            return FGauge;
        return {};
    }

private:
    QString FGauge;
};

TEST(LugeonPictures, ASwitchTakesThePicturesTheLanguageNamesAndFallsBackToTheDrawnOnes)
{
    ReloadLugeonPictures();
    ASSERT_EQ(LugeonGaugePicture().size(), QSize(400, 600));
    ASSERT_EQ(LugeonTransducerPicture().size(), QSize(400, 600));
    const QImage drawnGauge = LugeonGaugePicture();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString own = dir.filePath(QStringLiteral("gauge.png"));
    QImage picture(200, 300, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(own));
    PictureNames names(own);
    QCoreApplication::installTranslator(&names);
    ReloadLugeonPictures();
    EXPECT_EQ(LugeonGaugePicture().size(), QSize(200, 300));
    EXPECT_EQ(LugeonTransducerPicture().size(), QSize(400, 600));

    // A name that gives no picture keeps the drawn one.
    QCoreApplication::removeTranslator(&names);
    PictureNames missing(dir.filePath(QStringLiteral("none.png")));
    QCoreApplication::installTranslator(&missing);
    ReloadLugeonPictures();
    EXPECT_EQ(LugeonGaugePicture(), drawnGauge);
    QCoreApplication::removeTranslator(&missing);
    ReloadLugeonPictures();
    EXPECT_EQ(LugeonGaugePicture(), drawnGauge);
}

} // namespace
