#include "client_data/sync/kld_meta_data_json.h"

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "platform/errors/errors.h"

namespace client_data::sync {

const common::reflection::ClassDesc& KLDMetaDataJson::KLDFileMetaData::Desc() {
    using common::reflection::ClassBuilder;
    static const common::reflection::ClassDesc& d = *new common::reflection::ClassDesc(ClassBuilder<KLDFileMetaData>("KLDFileMetaData")
                                                       .DataContract()
                                                       .Member<&KLDFileMetaData::FileName>("FileName", "fileName")
                                                       .Member<&KLDFileMetaData::MD5>("MD5", "md5")
                                                       .Member<&KLDFileMetaData::Size>("Size", "size")
                                                       .Member<&KLDFileMetaData::HttpStatusCode>("HttpStatusCode",
                                                                                                 "httpStatusCode")
                                                       .Build());
    return d;
}

std::string KLDMetaDataJson::Serialize(const VKDFileMetaData& metaData) {
    KLDFileMetaData record;
    record.FileName = metaData.fileName;
    record.MD5 = metaData.md5;
    record.Size = metaData.size;
    record.HttpStatusCode = metaData.httpStatusCode;
    return common::json::Serializer::Serialize(record);
}

VKDFileMetaData KLDMetaDataJson::Deserialize(std::string_view json) {
    const auto record = common::json::Deserializer::Deserialize<KLDFileMetaData>(json);
    if (!record) throw platform::errors::FormatError("The metadata text holds no metadata");
    return VKDFileMetaData{record->FileName, record->MD5, record->Size, record->HttpStatusCode};
}

}  // namespace client_data::sync
