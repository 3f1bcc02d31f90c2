/*
 * Reads the JSON configuration once into a list of store accounts and answers credential lookups
 * by scanning that list. Loading raises an exception on an unreadable file, a missing stores array
 * or an empty one, so a loaded configuration holds at least one account.
 */
#include "ServiceConfig.h"

#include <QFile>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

// A missing or non-string member gives an empty string instead of an error.
QString textMember(const nlohmann::json& object, const char* name) {
    const auto member = object.find(name);
    if (member == object.end() || !member->is_string())
        return {};
    return QString::fromStdString(member->get<std::string>());
}

} // namespace

ServiceConfig ServiceConfig::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the configuration file " + path.toStdString());
    // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
    // fails the next check.
    const nlohmann::json document =
        nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    if (!document.is_object() || !document.contains("stores") || !document["stores"].is_array())
        throw std::runtime_error("the configuration file has no \"stores\" array");
    ServiceConfig config;
    for (const nlohmann::json& entry : document["stores"]) {
        config.FStores.append({textMember(entry, "company"), textMember(entry, "store"),
                               textMember(entry, "password"), textMember(entry, "companyName"),
                               textMember(entry, "storeName")});
    }
    if (config.FStores.isEmpty())
        throw std::runtime_error("the configuration file names no store");
    return config;
}

// Null means no match; otherwise the pointer aims into FStores and must not outlive this object.
const StoreAccount* ServiceConfig::find(const QString& company, const QString& store,
                                        const QString& password) const {
    for (const StoreAccount& account : FStores) {
        if (account.company == company && account.store == store && account.password == password)
            return &account;
    }
    return nullptr;
}
