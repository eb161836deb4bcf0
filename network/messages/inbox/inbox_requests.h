#pragma once
// The two inbox requests that are dated when they are made: over their
// generated bases, which leave the date at its default.

#include "network/messages/inbox/inbox.h"

namespace Message::Services::Inbox {

// A message's members, dated with the server time of its making.
class InboxMessageContentRequest : public InboxMessageContentRequestBase {
public:
    InboxMessageContentRequest();

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// A message to be made from a template, dated with the server time of its making.
class InboxMessageTemplateRequest : public InboxMessageTemplateRequestBase {
public:
    InboxMessageTemplateRequest();

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Inbox
