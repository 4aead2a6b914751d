#include "endings/AlbumMgr.h"

#include "platform/engine/class_fields.h"

REGISTER_COMPONENT(AlbumMgr)
REGISTER_CLASS_FIELDS(AlbumMgr, CLASS_FIELD(AlbumMgr, albumOpenChk), CLASS_FIELD(AlbumMgr, albumPopCloseChk), CLASS_FIELD(AlbumMgr, albumDetailPopCloseChk))
