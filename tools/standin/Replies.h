#pragma once

#include "standin/Content.h"

namespace signage::standin {

/// One element for each field, its text escaped.
QString elements(const Fields& fields);
QString wrap(const QString& name, const QString& markup);

/// `origin` is the scheme and host under which the player finds media and feeds.
QString masterReply(const Content& content, const QString& origin);

QString scheduleListReply(const Content& content);
QString piesReply(const Content& content);
QString conditionDataReply(const Content& content);
QString alertsReply(const Content& content);
QString brightnessReply(const Content& content);
QString weatherReply(const Content& content, const QString& categories);

} // namespace signage::standin
