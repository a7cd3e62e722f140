#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <string>

namespace kelvaro::testing {

// The simulator's state dump as a JSON object (empty when the text is not JSON).
inline QJsonObject parse_dump(const std::string& text) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// Where the first drawn list row whose text starts with `prefix` lies on the screen (its top
// plus the scroll offset); -1 when no drawn row starts so.
inline int first_row_top(const QJsonObject& dump, const QString& prefix) {
    const int offset = dump["scroll"].toObject()["offset"].toInt();
    for (const QJsonValue& row : dump["rows"].toArray())
        if (row.toObject()["list_text"].toString().startsWith(prefix))
            return row.toObject()["top"].toInt() + offset;
    return -1;
}

}  // namespace kelvaro::testing
