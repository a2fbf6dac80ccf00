// The component layer on its own: a bare form with a few components, driven
// the way a user drives them, read back from the widgets and their pixels.
#include "tests/encoded.h"
#include "tests/guitest.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <memory>
#include <stdexcept>

using namespace vcl;

namespace {
int gArgc = 1;
char gArg0[] = "test_vcl";
char* gArgv[] = {gArg0, nullptr};

QRgb Pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}
QRgb Rgb(TColor color)
{
    return ToQColor(color).rgb() & 0xFFFFFFu;
}
} // namespace

class TestVcl : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void comboChangeIsTheUsersChoiceOnly();
    void comboPopupChoiceRaisesChange();
    void comboDropsDownEightEntriesOfItemHeight();
    void tabFollowsTabOrder();
    void listItemsCanBeReplacedWithSwatches();
    void editReportsTheUsersTypingAndEnter();
    void buttonClicksOnlyWhileEnabled();
    void rightJustifiedLabelKeepsItsRightEdge();
    void wordWrappedLabelTakesTheHeightOfItsLines();
    void bevelLines_data();
    void bevelLines();
    void shapeFillsItsBoundsWithNoOutline();
    void transparentImageShowsWhatLiesBelow();
    void imageIsClippedToItsBounds();
    void windowedControlsLieAboveGraphicOnes();
    void onShowRunsOnceOnly();
    void scrollBarsWhenSmallerThanTheControls();
    void anchoredControlsFollowALargerWindow();
    void aPaintBoxShowsItHasTheFocus();
    void outerBoundsLeaveTheClientArea();
    void timerRunsWhileEnabled();
    void exceptionIsReportedAndTheLoopGoesOn();
    void menuItemShortcutWorksWithTheMenuClosed();
    void localeChangeRereadsTheSeparator();
    void dropsReachTheirHandler_data();
    void dropsReachTheirHandler();
    void classicFontsResolveToInstalledOnes_data();
    void classicFontsResolveToInstalledOnes();
    void formLooksTheSameUnderADarkDesktop();
    void theOpenDialogSpeaksSpanishFromAFolderThatIsThere();

private:
    QImage Grab() const { return m_form->Handle()->grab().toImage(); }
    void ShowForm()
    {
        m_form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form->Handle()));
    }

    std::unique_ptr<TApplication> m_application;
    TForm* m_form = nullptr;
    QTemporaryDir m_pictures;
};

void TestVcl::initTestCase()
{
    m_application = std::make_unique<TApplication>(gArgc, gArgv);
    m_application->Initialize();
    m_application->SetTitle(QStringLiteral("Prueba de componentes"));
    QVERIFY(m_pictures.isValid());
}

void TestVcl::init()
{
    m_form = new TForm(m_application.get());
    m_form->SetBounds(0, 0, 408, 327); // client area 400 × 300
}

void TestVcl::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

// New entries, each with a square of its colour (none where none is given),
// drawn sharp on a scaled screen too; nothing is chosen afterwards.
void TestVcl::listItemsCanBeReplacedWithSwatches()
{
    auto* list = new TComboBox(m_form, {.Name = "List", .Bounds = {10, 10, 101, 21}, .Items = {"Uno"}, .ItemHeight = 16});
    ShowForm();
    list->SetItemIndex(0);
    list->SetItems({"Rojo", "Sin franja"}, {clRed, std::nullopt});
    QCOMPARE(list->Items(), (QStringList{"Rojo", "Sin franja"}));
    QCOMPARE(list->ItemIndex(), -1);
    auto* box = static_cast<QComboBox*>(list->Handle());
    QVERIFY(box->itemIcon(1).isNull());
    for (const qreal scale : {1.0, 2.0}) {
        const QPixmap swatch = box->itemIcon(0).pixmap(QSize(12, 12), scale);
        QCOMPARE(swatch.width(), qRound(12 * scale));
        QCOMPARE(swatch.toImage().pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(Qt::red));
    }
}

// OnChange for what the user types, not for what code sets; OnKeyPress with
// the Enter key when the user presses it.
void TestVcl::editReportsTheUsersTypingAndEnter()
{
    auto* edit = new TEdit(m_form, {.Name = "Edit", .Bounds = {10, 10, 120, 22}});
    int changes = 0;
    QChar pressed;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->OnKeyPress = [&](TObject*, QChar& key) { pressed = key; };
    ShowForm();
    edit->SetText("4k7");
    QCOMPARE(changes, 0);
    edit->SetFocus();
    QTest::keyClicks(edit->Handle(), "5");
    QCOMPARE(edit->Text(), QString("4k75"));
    QCOMPARE(changes, 1);
    QVERIFY(pressed.isNull());
    QTest::keyClick(edit->Handle(), Qt::Key_Return);
    QCOMPARE(pressed, kEnterKey);
}

void TestVcl::buttonClicksOnlyWhileEnabled()
{
    auto* button = new TButton(m_form, {.Name = "Button", .Bounds = {10, 10, 100, 25}, .Caption = "&Dar la vuelta", .Enabled = false});
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    ShowForm();
    QTest::mouseClick(button->Handle(), Qt::LeftButton);
    button->Click();
    QCOMPARE(clicks, 0);
    button->SetEnabled(true);
    QTest::mouseClick(button->Handle(), Qt::LeftButton);
    button->SetFocus();
    QTest::keyClick(button->Handle(), Qt::Key_Space);
    QCOMPARE(clicks, 2);
}

void TestVcl::comboChangeIsTheUsersChoiceOnly()
{
    auto* list = new TComboBox(m_form, {.Name = "List", .Bounds = {10, 10, 101, 21},
                                        .Items = {"Amarillo", "Azul", "Blanco", "Marrón", "Rojo"}});
    int changes = 0;
    int indexSeen = -2;
    list->OnChange = [&](TObject* sender) {
        QCOMPARE(sender, list);
        indexSeen = list->ItemIndex();
        ++changes;
    };
    ShowForm();
    QCOMPARE(list->ItemIndex(), -1);

    list->SetItemIndex(2); // from code: no event
    QCOMPARE(list->ItemIndex(), 2);
    QCOMPARE(changes, 0);

    list->SetFocus();
    QTest::keyClick(list->Handle(), Qt::Key_Down);
    QCOMPARE(changes, 1);
    QCOMPARE(indexSeen, 3);

    QTest::keyClick(list->Handle(), Qt::Key_R); // type-ahead
    QCOMPARE(changes, 2);
    QCOMPARE(indexSeen, 4);

    QTest::keyClick(list->Handle(), Qt::Key_Down); // already last: no change
    QCOMPARE(changes, 2);

    list->SetItemIndex(-1);
    QCOMPARE(list->ItemIndex(), -1);
    list->SetItemIndex(9); // beyond the list: nothing selected
    QCOMPARE(list->ItemIndex(), -1);
    QCOMPARE(changes, 2);
}

void TestVcl::comboPopupChoiceRaisesChange()
{
    auto* list = new TComboBox(m_form, {.Name = "List", .Bounds = {10, 10, 101, 21},
                                        .Items = {"Dorado", "Marrón", "Plateado", "Rojo", "Sin franja"}});
    int changes = 0;
    list->OnChange = [&](TObject*) { ++changes; };
    ShowForm();
    QCOMPARE(list->DropDownCount(), 8);

    list->SetDroppedDown(true);
    QTRY_VERIFY(list->DroppedDown());
    QAbstractItemView* view = static_cast<QComboBox*>(list->Handle())->view();
    QTest::keyClick(view, Qt::Key_Down); // the list opens on its first entry
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!list->DroppedDown());
    QCOMPARE(list->ItemIndex(), 2);
    QCOMPARE(changes, 1);

    // Choosing the entry already selected is still the user's choice.
    list->SetDroppedDown(true);
    QTRY_VERIFY(list->DroppedDown());
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!list->DroppedDown());
    QCOMPARE(list->ItemIndex(), 2);
    QCOMPARE(changes, 2);

    // Escape closes the list without a choice.
    list->SetDroppedDown(true);
    QTRY_VERIFY(list->DroppedDown());
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!list->DroppedDown());
    QCOMPARE(changes, 2);
}

void TestVcl::comboDropsDownEightEntriesOfItemHeight()
{
    auto* list = new TComboBox(m_form, {.Name = "List", .Bounds = {10, 10, 101, 21},
                                        .Items = {"Amarillo", "Azul", "Blanco", "Marrón", "Naranja", "Negro",
                                                  "Plateado", "Rojo", "Verde", "Violeta"}});
    ShowForm();
    QCOMPARE(list->ItemHeight(), 13);
    list->SetDroppedDown(true);
    QTRY_VERIFY(list->DroppedDown());
    QAbstractItemView* view = static_cast<QComboBox*>(list->Handle())->view();
    QCOMPARE(view->visualRect(view->model()->index(0, 0)).height(), 13);
    QCOMPARE(view->viewport()->height() / 13, 8); // eight entries, the rest scrolled
    QVERIFY(view->verticalScrollBar()->isVisible());
    list->SetDroppedDown(false);
    QTRY_VERIFY(!list->DroppedDown());
}

void TestVcl::tabFollowsTabOrder()
{
    // Created in one order, tabbed in another; labels never take the focus.
    auto* third = new TComboBox(m_form, {.Name = "Third", .Bounds = {10, 10, 80, 21}, .Items = {"a"}, .TabOrder = 2});
    new TLabel(m_form, {.Name = "Label", .Bounds = {10, 40, 50, 15}, .Caption = "texto"});
    auto* first = new TComboBox(m_form, {.Name = "First", .Bounds = {100, 10, 80, 21}, .Items = {"b"}, .TabOrder = 0});
    auto* second = new TComboBox(m_form, {.Name = "Second", .Bounds = {190, 10, 80, 21}, .Items = {"c"}, .TabOrder = 1});
    ShowForm();
    m_form->Handle()->activateWindow();
    first->SetFocus();
    QTRY_VERIFY(first->Handle()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(second->Handle()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(third->Handle()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(first->Handle()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(third->Handle()->hasFocus());
}

void TestVcl::rightJustifiedLabelKeepsItsRightEdge()
{
    const TFont font{.Name = "Times New Roman", .Height = 16, .Bold = true};
    auto* label = new TLabel(m_form, {.Name = "Value", .Bounds = {109, 177, 92, 19}, .Font = font,
                                      .Alignment = TAlignment::taRightJustify});
    QCOMPARE(label->Caption(), QStringLiteral("Value")); // a new label shows its name
    ShowForm();

    for (const QString text : {"99000000", "0", "4.7E-6", "440000"}) {
        label->SetCaption(text);
        QCOMPARE(label->Left() + label->Width(), 201);
        QVERIFY(label->Width() > 0);
        // The ink ends just before x = 201 and nothing is drawn past it.
        const QImage image = Grab();
        int rightmostInk = -1;
        for (int x = 60; x < 260; ++x)
            for (int y = 177; y < 177 + label->Height(); ++y)
                if (qGray(image.pixel(x, y)) < 100)
                    rightmostInk = std::max(rightmostInk, x);
        QVERIFY2(rightmostInk >= 194 && rightmostInk <= 200, qPrintable(text + ": " + QString::number(rightmostInk)));
    }
    label->SetCaption("99000000");
    const int wide = label->Width();
    label->SetCaption("0");
    QVERIFY(label->Width() < wide / 4);
}

void TestVcl::wordWrappedLabelTakesTheHeightOfItsLines()
{
    const TFont font{.Name = "Arial", .Height = 12, .Bold = true};
    auto* label = new TLabel(m_form, {.Name = "Paragraph", .Bounds = {10, 10, 157, 105},
                                      .Caption = "Una frase bastante larga que no cabe en una sola línea del rótulo.",
                                      .Font = font, .WordWrap = true});
    const int lineHeight = QFontMetrics(font.ToQFont()).height();
    QCOMPARE(label->Width(), 157);
    QVERIFY(label->Height() >= 3 * lineHeight);
    QVERIFY(label->Height() < 6 * lineHeight);

    label->SetCaption("Corto");
    QCOMPARE(label->Width(), 157);
    QCOMPARE(label->Height(), lineHeight);

    label->SetCaption("Supercalifragilisticoespialidosoextraordinario"); // one word wider than 157
    QVERIFY(label->Width() > 157);
}

void TestVcl::bevelLines_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("style");
    QTest::addColumn<QPoint>("firstLine");  // a pixel of the first line
    QTest::addColumn<QPoint>("secondLine"); // the pixel next to it, of the second
    QTest::addColumn<QPoint>("clear");      // inside the bevel, off both lines
    QTest::addColumn<uint>("firstColor");

    // The bevel sits at 20, 30, size 8 × 44 (left line) or 60 × 20 (bottom line).
    QTest::newRow("left line, raised") << int(TBevelShape::bsLeftLine) << int(TBevelStyle::bsRaised)
                                       << QPoint(20, 50) << QPoint(21, 50) << QPoint(22, 50) << uint(Rgb(clBtnHighlight));
    QTest::newRow("bottom line, raised") << int(TBevelShape::bsBottomLine) << int(TBevelStyle::bsRaised)
                                         << QPoint(40, 48) << QPoint(40, 49) << QPoint(40, 47) << uint(Rgb(clBtnHighlight));
    QTest::newRow("left line, lowered") << int(TBevelShape::bsLeftLine) << int(TBevelStyle::bsLowered)
                                        << QPoint(20, 50) << QPoint(21, 50) << QPoint(22, 50) << uint(Rgb(clBtnShadow));
}

void TestVcl::bevelLines()
{
    QFETCH(int, shape);
    QFETCH(int, style);
    QFETCH(QPoint, firstLine);
    QFETCH(QPoint, secondLine);
    QFETCH(QPoint, clear);
    QFETCH(uint, firstColor);
    const auto bevelShape = TBevelShape(shape);
    const TBounds bounds = bevelShape == TBevelShape::bsLeftLine ? TBounds{20, 30, 8, 44} : TBounds{20, 30, 60, 20};
    new TBevel(m_form, {.Name = "Bevel", .Bounds = bounds, .Shape = bevelShape, .Style = TBevelStyle(style)});
    ShowForm();
    const QImage image = Grab();
    const uint secondColor = firstColor == Rgb(clBtnHighlight) ? Rgb(clBtnShadow) : Rgb(clBtnHighlight);
    QCOMPARE(uint(Pixel(image, firstLine.x(), firstLine.y())), firstColor);
    QCOMPARE(uint(Pixel(image, secondLine.x(), secondLine.y())), secondColor);
    QCOMPARE(uint(Pixel(image, clear.x(), clear.y())), uint(Rgb(clBtnFace)));
}

void TestVcl::shapeFillsItsBoundsWithNoOutline()
{
    auto* shape = new TShape(m_form, {.Name = "Shape", .Bounds = {50, 40, 11, 66}});
    ShowForm();
    QCOMPARE(Pixel(Grab(), 50, 40), Rgb(clBlack)); // black until painted

    shape->SetBrushColor(clRed);
    QImage image = Grab();
    for (const QPoint inside : {QPoint(50, 40), QPoint(60, 105), QPoint(55, 70)})
        QCOMPARE(Pixel(image, inside.x(), inside.y()), Rgb(clRed));
    for (const QPoint outside : {QPoint(49, 40), QPoint(61, 70), QPoint(55, 39), QPoint(55, 106)})
        QCOMPARE(Pixel(image, outside.x(), outside.y()), Rgb(clBtnFace));

    shape->SetVisible(false);
    QCOMPARE(Pixel(Grab(), 55, 70), Rgb(clBtnFace));
    shape->SetVisible(true);
    QCOMPARE(Pixel(Grab(), 55, 70), Rgb(clRed)); // the colour is kept while hidden
}

void TestVcl::transparentImageShowsWhatLiesBelow()
{
    // White around a blue square; bottom-left pixel white.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 30; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 128));
    const QString path = m_pictures.filePath("keyed.png");
    QVERIFY(picture.save(path));

    new TShape(m_form, {.Name = "Below", .Bounds = {100, 100, 10, 10}, .BrushColor = clRed});
    auto* image = new TImage(m_form, {.Name = "Picture", .Bounds = {95, 95, 5, 5}, .Picture = path,
                                      .AutoSize = true, .Transparent = true});
    QCOMPARE(image->Width(), 40); // auto-sized to the picture
    QCOMPARE(image->Height(), 30);
    ShowForm();
    const QImage shot = Grab();
    QCOMPARE(Pixel(shot, 96, 96), Rgb(clBtnFace));           // white keyed away: the form shows
    QCOMPARE(Pixel(shot, 102, 102), Rgb(clRed));             // and so does the shape below
    QCOMPARE(Pixel(shot, 95 + 15, 95 + 15), qRgb(0, 0, 128) & 0xFFFFFFu); // the picture itself
}

void TestVcl::imageIsClippedToItsBounds()
{
    QImage picture(60, 60, QImage::Format_RGB32);
    picture.fill(qRgb(0, 128, 0));
    const QString path = m_pictures.filePath("green.png");
    QVERIFY(picture.save(path));
    new TImage(m_form, {.Name = "Clipped", .Bounds = {10, 10, 60, 25}, .Picture = path});
    ShowForm();
    const QImage shot = Grab();
    QCOMPARE(Pixel(shot, 20, 34), qRgb(0, 128, 0) & 0xFFFFFFu);
    QCOMPARE(Pixel(shot, 20, 35), Rgb(clBtnFace));
}

void TestVcl::windowedControlsLieAboveGraphicOnes()
{
    new TComboBox(m_form, {.Name = "List", .Bounds = {10, 10, 101, 21}, .Items = {"Rojo"}});
    // Created after the list and over it, yet painted below it.
    new TShape(m_form, {.Name = "Over", .Bounds = {0, 0, 200, 100}, .BrushColor = clRed});
    ShowForm();
    const QImage shot = Grab();
    QCOMPARE(Pixel(shot, 5, 5), Rgb(clRed));
    QVERIFY(Pixel(shot, 50, 20) != Rgb(clRed));
}

void TestVcl::onShowRunsOnceOnly()
{
    int shows = 0;
    m_form->OnShow = [&](TObject* sender) {
        QCOMPARE(sender, m_form);
        ++shows;
    };
    ShowForm();
    QCOMPARE(shows, 1);
    m_form->Handle()->showMinimized();
    m_form->Handle()->showNormal();
    m_form->Handle()->hide();
    m_form->Show();
    QCOMPARE(shows, 1);
}

void TestVcl::scrollBarsWhenSmallerThanTheControls()
{
    auto* shape = new TShape(m_form, {.Name = "FarAway", .Bounds = {300, 250, 50, 40}});
    ShowForm();
    auto* window = static_cast<QScrollArea*>(m_form->Handle());
    QVERIFY(!window->horizontalScrollBar()->isVisible());
    QVERIFY(!window->verticalScrollBar()->isVisible());

    window->resize(200, 150);
    QTRY_VERIFY(window->horizontalScrollBar()->isVisible());
    QVERIFY(window->verticalScrollBar()->isVisible());
    QCOMPARE(shape->Handle()->pos(), QPoint(300, 250)); // controls keep their places

    window->resize(500, 400);
    QTRY_VERIFY(!window->horizontalScrollBar()->isVisible());
    QCOMPARE(shape->Handle()->pos(), QPoint(300, 250));
}

// Laid out for 400 × 300: a larger window moves or stretches each control by
// its anchors, and a smaller one puts them all back and scrolls.
void TestVcl::anchoredControlsFollowALargerWindow()
{
    auto* stays = new TShape(m_form, {.Name = "Stays", .Bounds = {10, 10, 50, 40}});
    auto* toTheRight = new TShape(m_form, {.Name = "ToTheRight", .Bounds = {340, 10, 50, 40}});
    auto* stretched = new TButton(m_form, {.Name = "Stretched", .Bounds = {10, 60, 380, 180}});
    auto* atTheBottom = new TShape(m_form, {.Name = "AtTheBottom", .Bounds = {10, 250, 50, 40}});
    toTheRight->SetAnchors({.akLeft = false, .akRight = true});
    stretched->SetAnchors({.akRight = true, .akBottom = true});
    atTheBottom->SetAnchors({.akTop = false, .akBottom = true});
    int resized = 0;
    m_form->OnResize = [&](TObject*) { ++resized; };
    ShowForm();
    const auto placed = [](const TControl* control) { return control->Handle()->geometry(); };
    QCOMPARE(placed(stretched), QRect(10, 60, 380, 180)); // as laid out

    m_form->Handle()->resize(500, 360);
    QTRY_COMPARE(placed(stretched), QRect(10, 60, 480, 240));
    QCOMPARE(placed(stays), QRect(10, 10, 50, 40));
    QCOMPARE(placed(toTheRight), QRect(440, 10, 50, 40));
    QCOMPARE(placed(atTheBottom), QRect(10, 310, 50, 40));
    QCOMPARE(stretched->Width(), 480); // what the control says is where it is
    QVERIFY(resized > 0);

    // Laid out again while the window is larger: placed from the new layout.
    toTheRight->SetBounds(300, 10, 50, 40);
    QCOMPARE(placed(toTheRight), QRect(400, 10, 50, 40));

    m_form->Handle()->resize(200, 150);
    QTRY_COMPARE(placed(stretched), QRect(10, 60, 380, 180));
    QCOMPARE(placed(toTheRight), QRect(300, 10, 50, 40));
    QCOMPARE(placed(atTheBottom), QRect(10, 250, 50, 40));
    QTRY_VERIFY(static_cast<QScrollArea*>(m_form->Handle())->horizontalScrollBar()->isVisible());
}

// A keyboard user sees the focus on a paint box as on any other control: a
// frame in the highlight colour over what it paints, gone with the focus.
void TestVcl::aPaintBoxShowsItHasTheFocus()
{
    auto* box = new TPaintBox(m_form, {.Name = "Box", .Bounds = {10, 10, 120, 80}, .TabOrder = 0});
    box->OnPaint = [](TObject*, QPainter& canvas) { canvas.fillRect(0, 0, 120, 80, Qt::black); };
    auto* button = new TButton(m_form, {.Name = "Other", .Bounds = {10, 100, 80, 24}, .TabOrder = 1});
    ShowForm();
    const QColor highlight = box->Handle()->palette().color(QPalette::Highlight);
    const auto edges = [&] {
        const QImage grab = box->Handle()->grab().toImage();
        const qreal ratio = grab.devicePixelRatio();
        QList<QColor> seen;
        for (const QPoint at : {QPoint(0, 40), QPoint(60, 0), QPoint(119, 40), QPoint(60, 79), QPoint(1, 1)})
            seen << grab.pixelColor(at * ratio);
        return std::pair{seen, grab.pixelColor(QPoint(60, 40) * ratio)};
    };
    box->SetFocus();
    QTRY_VERIFY(box->Handle()->hasFocus());
    auto [frame, inside] = edges();
    for (const QColor& colour : frame)
        QCOMPARE(colour, highlight);
    QCOMPARE(inside, QColor(Qt::black));
    button->SetFocus();
    QTRY_VERIFY(!box->Handle()->hasFocus());
    std::tie(frame, inside) = edges();
    for (const QColor& colour : frame)
        QCOMPARE(colour, QColor(Qt::black));
}

void TestVcl::outerBoundsLeaveTheClientArea()
{
    m_form->SetBounds(78, 68, 653, 480);
    QCOMPARE(m_form->ClientWidth(), 645);
    QCOMPARE(m_form->ClientHeight(), 453);
    QCOMPARE(m_form->Handle()->pos(), QPoint(78, 68));
}

void TestVcl::timerRunsWhileEnabled()
{
    auto* timer = new TTimer(m_form, {.Name = "Timer", .Interval = 50});
    int ticks = 0;
    timer->OnTimer = [&](TObject* sender) {
        QCOMPARE(sender, timer);
        ++ticks;
    };
    QVERIFY(timer->Running());
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 2000);
    timer->SetEnabled(false);
    QVERIFY(!timer->Running());
    const int stoppedAt = ticks;
    QTest::qWait(120);
    QCOMPARE(ticks, stoppedAt);
    timer->SetEnabled(true);
    timer->SetInterval(0);
    QVERIFY(!timer->Running());
}

void TestVcl::exceptionIsReportedAndTheLoopGoesOn()
{
    auto* list = new TComboBox(m_form, {.Name = "List", .Bounds = {10, 10, 101, 21}, .Items = {"Uno", "Dos", "Tres"}});
    int calls = 0;
    list->OnChange = [&](TObject*) {
        if (++calls == 1)
            throw std::runtime_error("La franja no existe.");
    };
    ShowForm();
    list->SetFocus();

    QString title;
    QString text;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    QTest::keyClick(list->Handle(), Qt::Key_Down); // returns once the box is closed
    QCOMPARE(title, QStringLiteral("Prueba de componentes"));
    QCOMPARE(text, QStringLiteral("La franja no existe."));

    QTest::keyClick(list->Handle(), Qt::Key_Down); // and the program goes on
    QCOMPARE(calls, 2);
    QCOMPARE(list->ItemIndex(), 1);
}

void TestVcl::menuItemShortcutWorksWithTheMenuClosed()
{
    auto* list = new TComboBox(m_form, {.Name = "List", .Bounds = {10, 10, 101, 21}, .Items = {"Uno", "Dos"}});
    auto* menu = new TPopupMenu(m_form, {.Name = "Menu"});
    auto* item = new TMenuItem(menu, {.Name = "Item", .Caption = "&Hacer", .ShortCut = Qt::CTRL | Qt::Key_H});
    menu->Add(item);
    m_form->SetPopupMenu(menu);
    int clicks = 0;
    item->OnClick = [&](TObject* sender) {
        QCOMPARE(sender, item);
        ++clicks;
    };
    ShowForm();
    list->SetFocus();
    QTest::keyClick(list->Handle(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(clicks, 1);
    QVERIFY(!menu->Visible());
    QCOMPARE(list->ItemIndex(), -1); // the list did not take the key as type-ahead
    item->Click();
    QCOMPARE(clicks, 2);
    m_form->SetPopupMenu(nullptr); // no menu: the shortcut is gone with it
    QTest::keyClick(list->Handle(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(clicks, 2);
}

void TestVcl::localeChangeRereadsTheSeparator()
{
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "es_ES.UTF-8");
    QCOMPARE(m_application->DecimalSeparator(), QStringLiteral(".")); // not until announced
    QEvent announcement(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &announcement);
    QCOMPARE(m_application->DecimalSeparator(), QStringLiteral(","));
    qputenv("LC_ALL", saved);
    QCoreApplication::sendEvent(qApp, &announcement);
    QCOMPARE(m_application->DecimalSeparator(), QStringLiteral("."));
}

void TestVcl::dropsReachTheirHandler_data()
{
    QTest::addColumn<QString>("file"); // none, "local", or the machine its file URL names
    QTest::addColumn<QString>("picture"); // none, "decoded" (from within the program) or a format's name
    QTest::addColumn<bool>("takesPictures");
    QTest::addColumn<QString>("reached");
    QTest::newRow("a file") << "local" << "" << true << "file";
    QTest::newRow("a picture") << "" << "decoded" << true << "picture";
    QTest::newRow("a picture as another program encodes it") << "" << "image/png" << true << "encoded picture";
    QTest::newRow("a file with its preview") << "local" << "decoded" << true << "file";
    QTest::newRow("a picture where only files are taken") << "" << "decoded" << false << "";
    QTest::newRow("a phone's picture, as HEIF") << "" << "image/heif" << true << "encoded picture";
    QTest::newRow("a phone's picture, as AVIF") << "" << "image/avif" << true << "encoded picture";
    QTest::newRow("a picture in a format Qt cannot read") << "" << "image/x-unheard-of" << true << "";
    QTest::newRow("a web page's picture as bytes of no stated kind") << "" << "application/octet-stream" << true
                                                                     << "encoded picture";
    QTest::newRow("an address alone") << "" << "" << true << "";
    QTest::newRow("a file on another machine") << "servidor.example" << "" << true << "";
}

// A local file goes before a picture, and a picture as another program
// encoded it before Qt's decoding of it; what the form does not take, the
// drag is told at once, so the pointer shows it cannot be dropped.
void TestVcl::dropsReachTheirHandler()
{
    QFETCH(QString, file);
    QFETCH(QString, picture);
    QFETCH(bool, takesPictures);
    QFETCH(QString, reached);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray png = Encoded(image, "png");
    QString got;
    m_form->OnDropFiles = [&](TObject*, const TFileNames& files) {
        got = "file";
        QCOMPARE(files, TFileNames{QFile::encodeName(m_pictures.filePath("r.png"))});
    };
    if (takesPictures)
        m_form->OnDropPicture = [&](TObject*, const TPictureData& dropped) {
            got = dropped.Encoded.isEmpty() ? "picture" : "encoded picture";
            if (dropped.Encoded.isEmpty())
                QCOMPARE(dropped.Image.size(), QSize(4, 3));
            else
                QCOMPARE(dropped.Encoded, png);
        };
    ShowForm();
    QMimeData data;
    QList<QUrl> urls{QUrl(QStringLiteral("https://fotos.example/r.png"))};
    if (file == "local")
        urls << QUrl::fromLocalFile(m_pictures.filePath("r.png"));
    else if (!file.isEmpty())
        urls << QUrl("file://" + file + m_pictures.filePath("r.png"));
    data.setUrls(urls);
    if (picture == "decoded")
        data.setImageData(image);
    else if (!picture.isEmpty())
        data.setData(picture, png);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_form->ClientArea(), &enter);
    QCOMPARE(enter.isAccepted(), !reached.isEmpty());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_form->ClientArea(), &drop);
    QCOMPARE(got, reached);
}

void TestVcl::classicFontsResolveToInstalledOnes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans";
    QTest::newRow("installed family as it is") << "DejaVu Sans" << "DejaVu Sans";
    QTest::newRow("unknown family left to Qt") << "Nombre Inventado" << "Nombre Inventado";
}

void TestVcl::classicFontsResolveToInstalledOnes()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    const QFont font = TFont{.Name = name, .Height = 16, .Bold = true}.ToQFont();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), 16);
    QVERIFY(font.bold());
}


// A form keeps its classic button face whatever the desktop's colours, and so
// every colour drawn on it: a dark desktop's white text on that face could not
// be read. The same components are drawn on a form made under Qt's own palette
// and on one made under a dark desktop's, and must come out the same.
void TestVcl::formLooksTheSameUnderADarkDesktop()
{
    const auto drawnOnANewForm = [this] {
        TForm form(m_application.get());
        form.SetBounds(0, 0, 408, 327);
        form.SetColor(clBtnFace);
        auto* list = new TComboBox(&form, {.Name = "List", .Bounds = {10, 10, 101, 21}, .Items = {"Marrón"}});
        auto* edit = new TEdit(&form, {.Name = "Edit", .Bounds = {10, 40, 120, 22}});
        auto* button = new TButton(&form, {.Name = "Button", .Bounds = {10, 70, 100, 25}, .Caption = "&Aplicar"});
        auto* off = new TButton(&form, {.Name = "Off", .Bounds = {10, 100, 100, 25}, .Caption = "&Dar la vuelta", .Enabled = false});
        auto* label = new TLabel(&form, {.Name = "Label", .Bounds = {10, 130, 120, 16}, .Caption = "Franjas:"});
        list->SetItemIndex(0);
        edit->SetText("4k7");
        form.Show();
        QList<QImage> images;
        if (!QTest::qWaitForWindowExposed(form.Handle()))
            return images;
        for (TControl* control : std::initializer_list<TControl*>{list, edit, button, off})
            images << control->Handle()->grab().toImage();
        images << form.Handle()->grab().toImage().copy(label->BoundsRect());
        return images;
    };
    const QList<QImage> underQt = drawnOnANewForm();

    const QPalette before = QApplication::palette();
    QPalette dark(QColor(0x42, 0x42, 0x45), QColor(0x30, 0x2F, 0x2E));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::HighlightedText})
        dark.setColor(role, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x3D, 0x3D, 0x3D));
    dark.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8A));
    dark.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 128));
    QApplication::setPalette(dark);
    const QList<QImage> underDark = drawnOnANewForm();
    QApplication::setPalette(before);

    QCOMPARE(underDark.size(), 5);
    QCOMPARE(underQt.size(), 5);
    for (qsizetype i = 0; i < underQt.size(); ++i)
        QVERIFY2(underDark[i] == underQt[i], qPrintable(QStringLiteral("component %1 drawn otherwise").arg(i)));
}

// Qt's own dialog, in the program's language: a Spanish program does not
// ask "Look in:" with "Open" and "Cancel". With no pictures folder it starts
// in the home folder, its name box empty: not with "Pictures" written in it.
void TestVcl::theOpenDialogSpeaksSpanishFromAFolderThatIsThere()
{
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    ShowForm();
    QString startedIn, nameWritten, shown;
    QStringList buttons;
    QString fileName;
    guitest::WithModal<QFileDialog>(this, [&] { OpenPictureDialog(QStringLiteral("Abrir foto"), fileName); },
                                    [&](QFileDialog* dialog) {
                                        startedIn = QDir(dialog->directory()).canonicalPath();
                                        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
                                            nameWritten = name->text();
                                        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
                                            buttons << button->text().remove('&');
                                        shown = dialog->selectedNameFilter();
                                    });
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);
    QCOMPARE(startedIn, QDir(home.path()).canonicalPath());
    QCOMPARE(nameWritten, QString());
    QVERIFY2(buttons.contains("Abrir") && buttons.contains("Cancelar"), qPrintable(buttons.join(", ")));
    // Every kind of photo the program reads is shown at first, not only under "Todos los archivos".
    // (*.hif: a camera's HEIF; *.jfif: a JPEG as some browsers save one.)
    for (const char* kind : {"*.jpg", "*.jpeg", "*.jfif", "*.JFIF", "*.png", "*.webp", "*.heic", "*.heif", "*.hif", "*.avif", "*.bmp", "*.gif",
                             "*.tif", "*.tiff", "*.JPG", "*.HEIC", "*.HIF", "*.BMP", "*.TIF"})
        QVERIFY2(shown.contains(QString(kind) + ' ') || shown.contains(QString(kind) + ')'), qPrintable(shown + " leaves out " + kind));
}

QTEST_MAIN(TestVcl)
#include "test_vcl.moc"
