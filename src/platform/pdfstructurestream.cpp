/*
 * Passes Permissions and Facts through QDataStream as a bare run of values, with no field names,
 * count or version between them. Reader and writer agree only by order and width, so a field
 * added, moved or retyped in one operator needs the same change in its partner. Facts carries its
 * Permissions through the pair of operators above its own, while Qt's operators handle the bools,
 * strings and maps. A caller has to check the stream's status after reading, because the fields
 * are assigned even when a read fails.
 */
#include "platform/pdfstructurestream.h"

QDataStream &operator<<(QDataStream &stream, const PDFStructure::Permissions &permissions)
{
    return stream << permissions.printLowResolution << permissions.printHighResolution << permissions.extractAll
                  << permissions.extractForAccessibility << permissions.modifyAssembly << permissions.modifyForms
                  << permissions.modifyAnnotations << permissions.modifyOther;
}

QDataStream &operator>>(QDataStream &stream, PDFStructure::Permissions &permissions)
{
    return stream >> permissions.printLowResolution >> permissions.printHighResolution >> permissions.extractAll
        >> permissions.extractForAccessibility >> permissions.modifyAssembly >> permissions.modifyForms
        >> permissions.modifyAnnotations >> permissions.modifyOther;
}

QDataStream &operator<<(QDataStream &stream, const PDFStructure::Facts &facts)
{
    // The access goes out as its ordinal: open is 0, needsPassword 1, unreadable 2. Reordering the
    // enumerators changes what the number means to the other side.
    stream << qint32(facts.access) << facts.cut << facts.encrypted << facts.permissions << qint32(facts.outlineItems)
           << facts.outlineLoops << facts.lacksPages << qint32(facts.linkAnnotations) << facts.annotations
           << qint32(facts.formFields) << qint32(facts.embeddedFiles) << qint32(facts.namedDestinations)
           << qint32(facts.layers) << qint32(facts.structureElements) << facts.xmpTitle << facts.claimsPDFA;
    return stream << facts.attachedFiles << facts.namedActions << facts.linksToPages << facts.transitions
                  << facts.opening << qint32(facts.documentScripts);
}

QDataStream &operator>>(QDataStream &stream, PDFStructure::Facts &facts)
{
    // These take the numbers at the width they were written with, and the access as a plain number
    // that can be tested before it becomes an enumerator.
    qint32 access = 0;
    qint32 outlineItems = 0, linkAnnotations = 0, formFields = 0, embeddedFiles = 0, namedDestinations = 0;
    qint32 layers = 0, structureElements = 0, documentScripts = 0;
    stream >> access >> facts.cut >> facts.encrypted >> facts.permissions >> outlineItems >> facts.outlineLoops
        >> facts.lacksPages >> linkAnnotations >> facts.annotations >> formFields >> embeddedFiles >> namedDestinations
        >> layers >> structureElements >> facts.xmpTitle >> facts.claimsPDFA;
    stream >> facts.attachedFiles >> facts.namedActions >> facts.linksToPages >> facts.transitions >> facts.opening
        >> documentScripts;
    // An access this program does not know is no answer of its reader.
    switch (PDFStructure::Access(access)) {
    case PDFStructure::Access::open:
    case PDFStructure::Access::needsPassword:
    case PDFStructure::Access::unreadable:
        facts.access = PDFStructure::Access(access);
        break;
    default:
        facts.access = PDFStructure::Access::unreadable;
        // An access of 7, say, ends here. QDataStream keeps the first error it was given, so an
        // earlier read past the end is not overwritten.
        stream.setStatus(QDataStream::ReadCorruptData);
    }
    facts.outlineItems = outlineItems;
    facts.linkAnnotations = linkAnnotations;
    facts.formFields = formFields;
    facts.embeddedFiles = embeddedFiles;
    facts.namedDestinations = namedDestinations;
    facts.layers = layers;
    facts.structureElements = structureElements;
    facts.documentScripts = documentScripts;
    return stream;
}
