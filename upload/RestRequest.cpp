/*
 * Adds query parameters, matching names case-sensitively, so "Store" and "store" stay two separate
 * parameters.
 */
#include "RestRequest.h"

void RestRequest::addParameter(const QString& name, const QString& value) {
    for (Parameter& parameter : FParameters) {
        if (parameter.first == name) {
            parameter.second = value;
            return;
        }
    }
    FParameters.append({name, value});
}
