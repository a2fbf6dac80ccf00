#pragma once
// Small modal dialogs: a message with an OK button, and a question for one
// line of text.
#include <QString>
#include <functional>

namespace vcl {

enum class TMsgDlgType { mtWarning, mtError, mtInformation };

// A message box titled with the application's title, closed with its button,
// Enter or Escape.
void MessageDlg(const QString& Msg, TMsgDlgType DlgType);

// The same message with a second button that offers a way on ("Abrir en …").
// True when the user took the offer; Aceptar, Enter on it, or Escape decline.
bool MessageDlgOffering(const QString& Msg, TMsgDlgType DlgType, const QString& Offer);

// What the text typed so far would do, or why it cannot be used.
struct TInputCheck {
    bool Acceptable = true;
    QString Message;
    bool Offerable = false; // the dialog's offer (see InputQueryOffering) applies to this text
};
using TInputCheckEvent = std::function<TInputCheck(const QString& Text)>;

// Asks for one line of text under a prompt ("&Valor:"). While the user types,
// OnCheck (if set) says below the line what the text would do; Enter takes
// the text only when OnCheck accepts it. True with the text in Value when the
// user took it, false (Value untouched) on Escape or Cancelar.
bool InputQuery(const QString& ACaption, const QString& APrompt, QString& Value,
                const TInputCheckEvent& OnCheck = {});

// The same with a second button, Offer, enabled while OnCheck finds the text
// Offerable: a way on for text the dialog itself cannot take.
enum class TInputAnswer { Cancelled, Accepted, OfferTaken };
TInputAnswer InputQueryOffering(const QString& ACaption, const QString& APrompt, QString& Value,
                                const TInputCheckEvent& OnCheck, const QString& Offer);

// Asks for a picture file to open (JPEG, PNG, WebP), starting in the folder
// of the file FileName names on entry where there is one, else in the user's
// pictures folder. True with the path in FileName; false (FileName
// untouched) on Cancelar or Escape.
bool OpenPictureDialog(const QString& ACaption, QString& FileName);

} // namespace vcl
