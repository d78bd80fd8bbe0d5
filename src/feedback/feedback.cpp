/*
 * Turns a feedback row into JSON and back, with strict checks on the way in. Both public readers
 * go through one decode step that differs only in whether the e-mail is required. That step takes
 * the fields one after another, stops at the first bad one and puts the reason in the caller's
 * error text. Dates have their own pair of functions, which write and read a fixed textual form
 * and settle on UTC.
 */
#include "feedback/feedback.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QRegularExpression>

const char *const Feedback::listedColumns = "id,created_at,content,upvotes,status,response";

QJsonObject Feedback::toJson() const
{
    QJsonObject object {
        {"id", id},           {"created_at", formatDate(created_at)},
        {"content", content}, {"upvotes", upvotes},
        {"status", status},   {"user_email", user_email},
    };
    // An absent response gets no key at all, which decode reads back as absent.
    if (response)
        object.insert("response", *response);
    return object;
}

QString Feedback::formatDate(const QDateTime &date)
{
    const QDateTime utc = date.toUTC();
    QString text = utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // The milliseconds are padded to three digits, then filled up to microseconds: 7 ms becomes
    // ".007000". Without the padding it would read as seven tenths of a second.
    if (const int ms = utc.time().msec(); ms != 0)
        text += QLatin1Char('.') + QString::number(ms).rightJustified(3, QLatin1Char('0')) + QStringLiteral("000");
    return text + QStringLiteral("+00:00");
}

std::optional<QDateTime> Feedback::parseDate(const QString &text)
{
    // The anchors make the whole text match, so a date with anything before it or without a zone
    // is refused. The pattern checks only the shape; the ranges are checked below.
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,9}))?(Z|[+-]\d{2}:\d{2})$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    // Milliseconds are what QDateTime keeps; further digits are dropped.
    const int ms = match.captured(7).leftJustified(3, QLatin1Char('0')).left(3).toInt();
    // A fraction is padded on the right before it is cut: ".5" becomes "500" and gives 500 ms,
    // ".123456" gives 123, and no fraction gives 0. An hour of 24 or a second of 60 makes the time
    // invalid.
    const QTime time(number(4), number(5), number(6), ms);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = match.captured(8);
    int offsetSeconds = 0;
    if (zone != QLatin1String("Z")) {
        const int hours = zone.mid(1, 2).toInt(), minutes = zone.mid(4, 2).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // The sign covers hours and minutes together: "-02:30" gives -(7200 + 1800) = -9000
        // seconds.
        offsetSeconds = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    // The offset says how far the written time is ahead of UTC, so 10:00 at +02:00 comes out as
    // 08:00 UTC.
    return QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds).toUTC();
}

namespace {

bool fail(QString *error, const QString &why)
{
    // Callers may pass no error text; the result is false either way, so it can be returned
    // directly.
    if (error)
        *error = why;
    return false;
}

bool readText(const QJsonObject &object, const char *key, QString &into, QString *error)
{
    // A missing key reads as undefined, while a JSON null is a value of its own and gets the "not
    // a text" message.
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return fail(
            error,
            QCoreApplication::translate("Feedback", "The data couldn't be read because the key \"%1\" is missing.")
                .arg(key));
    if (!value.isString())
        return fail(error,
                    QCoreApplication::translate("Feedback", "The data couldn't be read because \"%1\" is not a text.")
                        .arg(key));
    into = value.toString();
    return true;
}

bool readCount(const QJsonObject &object, const char *key, qint64 &into, QString *error)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return fail(
            error,
            QCoreApplication::translate("Feedback", "The data couldn't be read because the key \"%1\" is missing.")
                .arg(key));
    // Two different fall-backs agree only when the value is a whole 64-bit number.
    const qint64 a = value.toInteger(0), b = value.toInteger(1);
    // For 1.5 the fall-backs give 0 and 1 and the value is refused; for 7 both give 7. A negative
    // whole number passes.
    if (!value.isDouble() || a != b)
        return fail(
            error,
            QCoreApplication::translate("Feedback", "The data couldn't be read because \"%1\" is not a whole number.")
                .arg(key));
    into = a;
    return true;
}

} // namespace

std::optional<Feedback> Feedback::decode(const QJsonObject &object, bool withEmail, QString *error)
{
    Feedback row;
    QString date;
    // The chain stops at the first failure, so the error names the first bad key in this order.
    // The e-mail is looked at only when asked for.
    if (!readText(object, "id", row.id, error) || !readText(object, "created_at", date, error)
        || !readText(object, "content", row.content, error) || !readCount(object, "upvotes", row.upvotes, error)
        || !readText(object, "status", row.status, error)
        || (withEmail && !readText(object, "user_email", row.user_email, error)))
        return std::nullopt;
    const std::optional<QDateTime> created = parseDate(date);
    if (!created) {
        fail(error, QCoreApplication::translate("Feedback", "Invalid date format: ") + date);
        return std::nullopt;
    }
    row.created_at = *created;
    const QJsonValue response = object.value(QLatin1String("response"));
    if (response.isString()) {
        row.response = response.toString();
    } else if (!response.isUndefined() && !response.isNull()) {
        fail(error,
             QCoreApplication::translate("Feedback", "The data couldn't be read because \"response\" is not a text."));
        return std::nullopt;
    }
    return row;
}

std::optional<Feedback> Feedback::fromJson(const QJsonObject &object, QString *error)
{
    return decode(object, true, error);
}

std::optional<Feedback> Feedback::fromListedJson(const QJsonObject &object, QString *error)
{
    return decode(object, false, error);
}
