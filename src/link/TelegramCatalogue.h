#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kt350 {

// One command of the instrument: the request the program sends, the reply it answers with,
// what it does and the names of its fields (German keys, shown through UiText). Fields count
// from 2 as in ReplyFields (field 1 is the command itself).
struct TelegramKind {
    const char *request;  // "GID"
    const char *reply;    // "TID"; the same reply may answer several requests
    const char *meaning;  // UiTextKey
    std::vector<const char *> requestFields;
    std::vector<const char *> replyFields;
};

// The commands of the instrument that the program knows, in one table.
const std::vector<TelegramKind> &TelegramCatalogue();
// The row of a request, or of a reply (the first row that answers with it); null when unknown.
const TelegramKind *FindRequest(const QString &command);
const TelegramKind *FindReply(const QString &command);
// Whether `reply` (command of a received telegram) is an answer to `request`: its own reply,
// or the instrument's error reply naming it.
bool AnswersRequest(const QString &replyBody, const QString &requestCommand);

// A telegram body ("TID;1234;1.2.3;") explained in the program language: its meaning and each
// field with its name ("Seriennummer=1234"); fields without a name are numbered. Empty when the
// command is not in the catalogue.
QString ExplainTelegram(const QString &body, bool isReply);

} // namespace kt350
