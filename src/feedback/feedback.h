#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// One feature request: one row of the backend's "feedback_board" table.
struct Feedback
{
    QString id; // a UUID; new requests write it upper-case, the backend answers lower-case
    QDateTime created_at;
    QString content;
    qint64 upvotes = 0;
    QString status; // normally a RequestStatus raw text
    QString user_email;
    std::optional<QString> response;

    // The columns the board reads: everything it shows, never the e-mail address.
    static const char *const listedColumns;

    // Every key but "response", which is left out when absent.
    QJsonObject toJson() const;

    // A full row: every key but "response" must be there with its type; a
    // missing or null "response" reads as absent; other keys are ignored.
    // On failure `error` tells why.
    static std::optional<Feedback> fromJson(const QJsonObject &object, QString *error = nullptr);
    // A row of the list, read with `listedColumns`: the same rules without "user_email".
    static std::optional<Feedback> fromListedJson(const QJsonObject &object, QString *error = nullptr);

    // ISO 8601 in UTC with fractional seconds, as the database writes it
    // ("2026-12-14T22:14:53.123456+00:00"; no fraction when it is zero).
    static QString formatDate(const QDateTime &date);
    // That form, with any number of fraction digits or none, "Z" or an offset;
    // nothing for anything else.
    static std::optional<QDateTime> parseDate(const QString &text);

    bool operator==(const Feedback &other) const = default;

private:
    static std::optional<Feedback> decode(const QJsonObject &object, bool withEmail, QString *error);
};
