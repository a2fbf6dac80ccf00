#include "vcl/dialogs.h"

#include "vcl/forms.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace vcl {
namespace {

QWidget* ActiveForm()
{
    return Application && Application->MainForm() ? Application->MainForm()->Handle() : nullptr;
}

QString ApplicationTitle()
{
    return Application ? Application->Title() : QString();
}

// The prompt as a screen reader should say it: no access-key marker, no colon.
QString PlainPrompt(QString prompt)
{
    prompt.remove('&');
    while (prompt.endsWith(':') || prompt.endsWith(' '))
        prompt.chop(1);
    return prompt;
}

class InputQueryDialog : public QDialog {
public:
    InputQueryDialog(const QString& caption, const QString& prompt, const QString& value,
                     const TInputCheckEvent& check, const QString& offer = {})
        : QDialog(ActiveForm()), FCheck(check)
    {
        setWindowTitle(caption);
        auto* label = new QLabel(prompt);
        FEdit = new QLineEdit(value);
        FEdit->setAccessibleName(PlainPrompt(prompt));
        label->setBuddy(FEdit);
        FFeedback = new QLabel;
        FFeedback->setWordWrap(true);
        FFeedback->setMinimumWidth(360);
        FFeedback->setAccessibleName(QStringLiteral("Resultado"));
        FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        FButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
        FButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
        if (!offer.isEmpty()) {
            FOffer = FButtons->addButton(offer, QDialogButtonBox::ActionRole);
            FOffer->setAutoDefault(false);
            connect(FOffer, &QPushButton::clicked, this, [this] {
                FOfferTaken = true;
                accept();
            });
        }
        connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(FEdit, &QLineEdit::textChanged, this, [this] { CheckText(); });

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(FEdit);
        layout->addWidget(FFeedback);
        layout->addWidget(FButtons);
        CheckText();
    }

    QString Text() const { return FEdit->text(); }
    bool OfferTaken() const { return FOfferTaken; }

private:
    void CheckText()
    {
        const TInputCheck verdict = FCheck ? FCheck(FEdit->text()) : TInputCheck{};
        FFeedback->setText(verdict.Message);
        GrowToShowAllOfIt();
        FEdit->setAccessibleDescription(verdict.Message);
        FButtons->button(QDialogButtonBox::Ok)->setEnabled(verdict.Acceptable);
        if (FOffer)
            FOffer->setEnabled(verdict.Offerable);
    }

    // A window keeps its size when a label in it needs more lines: without
    // this, a sentence longer than the first one shown was cut off.
    void GrowToShowAllOfIt()
    {
        if (!isVisible())
            return; // it is sized to its contents when first shown
        layout()->activate();
        const int needed = layout()->totalHeightForWidth(width());
        if (needed > height())
            resize(width(), needed);
    }

    TInputCheckEvent FCheck;
    QLineEdit* FEdit;
    QLabel* FFeedback;
    QDialogButtonBox* FButtons;
    QPushButton* FOffer = nullptr;
    bool FOfferTaken = false;
};

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtInformation: break;
    }
    return QMessageBox::Information;
}

} // namespace

void MessageDlg(const QString& Msg, TMsgDlgType DlgType)
{
    QMessageBox box(IconOf(DlgType), ApplicationTitle(), Msg, QMessageBox::Ok, ActiveForm());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

bool MessageDlgOffering(const QString& Msg, TMsgDlgType DlgType, const QString& Offer)
{
    QMessageBox box(IconOf(DlgType), ApplicationTitle(), Msg, QMessageBox::Ok, ActiveForm());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
    QPushButton* offer = box.addButton(Offer, QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == offer;
}

bool InputQuery(const QString& ACaption, const QString& APrompt, QString& Value, const TInputCheckEvent& OnCheck)
{
    InputQueryDialog dialog(ACaption, APrompt, Value, OnCheck);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Value = dialog.Text();
    return true;
}

TInputAnswer InputQueryOffering(const QString& ACaption, const QString& APrompt, QString& Value,
                                const TInputCheckEvent& OnCheck, const QString& Offer)
{
    InputQueryDialog dialog(ACaption, APrompt, Value, OnCheck, Offer);
    if (dialog.exec() != QDialog::Accepted)
        return TInputAnswer::Cancelled;
    Value = dialog.Text();
    return dialog.OfferTaken() ? TInputAnswer::OfferTaken : TInputAnswer::Accepted;
}

bool OpenPictureDialog(const QString& ACaption, QString& FileName)
{
    // Qt's own dialog, the same on every desktop and under test. A folder
    // that is not there would be taken for a file's name to fill in.
    const QDir last = QFileInfo(FileName).absoluteDir();
    const QDir pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    const QString startIn = !FileName.isEmpty() && last.exists() ? last.path()
                          : pictures.exists()                    ? pictures.path()
                                                                 : QDir::homePath();
    QFileDialog dialog(QApplication::activeWindow() ? QApplication::activeWindow() : ActiveForm(), ACaption, startIn,
                       QStringLiteral("Fotos (*.jpg *.jpeg *.jfif *.png *.webp *.heic *.heif *.hif *.avif *.bmp *.gif "
                                      "*.tif *.tiff *.JPG *.JPEG *.JFIF *.PNG *.WEBP *.HEIC *.HEIF *.HIF *.AVIF *.BMP "
                                      "*.GIF *.TIF *.TIFF);;Todos los archivos (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

} // namespace vcl
