#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

namespace kelvaro::testing {

// The simulator's state dump as a JSON object (empty when the text is not JSON).
inline QJsonObject parse_dump(const std::string& text) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

}  // namespace kelvaro::testing
