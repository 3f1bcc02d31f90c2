#pragma once

#include <QList>
#include <QString>

// One store the service accepts uploads for, with the names getNames answers.
struct StoreAccount {
    QString company;
    QString store;
    QString password;
    QString companyName;
    QString storeName;
};

// The stores of the service, read from a JSON file:
// {"stores": [{"company": "...", "store": "...", "password": "...",
//              "companyName": "...", "storeName": "..."}]}
class ServiceConfig {
public:
    // Raises std::runtime_error when the file cannot be read or has no stores.
    static ServiceConfig load(const QString& path);

    const StoreAccount* find(const QString& company, const QString& store,
                             const QString& password) const;

private:
    QList<StoreAccount> FStores;
};
