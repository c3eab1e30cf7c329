// Connection strings: what names a company, and the errors people see.
#include <BdSesion.h>
#include <CadenaConexion.h>
#include <ErrorBd.h>
#include <gtest/gtest.h>

namespace vk {
namespace {

QString errorDe(const QString& cadena) {
    try {
        BdSesion::Abre(cadena);
    } catch (const ErrorBd& e) {
        return e.Mensaje();
    }
    return {};
}

TEST(CadenaConexion, ReadsEveryForm) {
    CadenaConexion c = CadenaConexion::Interpreta(QStringLiteral("/srv/datos"));
    EXPECT_EQ(c.motor, Motor::SQLite);
    EXPECT_EQ(c.directorio, QStringLiteral("/srv/datos"));
    EXPECT_EQ(c.catalogo, QStringLiteral("vkemp0001"));

    c = CadenaConexion::Interpreta(
        QStringLiteral("sqlite:/srv/datos?catalogo=VKEMP0002&usuario=3"));
    EXPECT_EQ(c.motor, Motor::SQLite);
    EXPECT_EQ(c.directorio, QStringLiteral("/srv/datos"));
    EXPECT_EQ(c.catalogo, QStringLiteral("vkemp0002"));
    EXPECT_EQ(c.idUsuario, 3);

    c = CadenaConexion::Interpreta(
        QStringLiteral("postgresql://ana@db.local:5433/gestion?catalogo=vkemp0003"
                       "&sslmode=require"));
    EXPECT_EQ(c.motor, Motor::PostgreSQL);
    EXPECT_EQ(c.servidor, QStringLiteral("db.local"));
    EXPECT_EQ(c.puerto, 5433);
    EXPECT_EQ(c.baseDatos, QStringLiteral("gestion"));
    EXPECT_EQ(c.usuario, QStringLiteral("ana"));
    EXPECT_EQ(c.catalogo, QStringLiteral("vkemp0003"));
    EXPECT_EQ(c.opciones, QStringLiteral("sslmode=require"));

    c = CadenaConexion::Interpreta(QStringLiteral("postgresql://postgres@/base?host=/tmp/sock"));
    EXPECT_EQ(c.servidor, QStringLiteral("/tmp/sock"));
    EXPECT_EQ(c.conCatalogo(QStringLiteral("CONVKEMP0001")).catalogo,
              QStringLiteral("convkemp0001"));
}

TEST(CadenaConexion, BadStringsAreClearSpanishErrors) {
    EXPECT_EQ(errorDe(QStringLiteral("  ")), QStringLiteral("La cadena de conexión está vacía."));
    EXPECT_TRUE(errorDe(QStringLiteral("mysql://x/y"))
                    .startsWith(QStringLiteral("Cadena de conexión no válida: «mysql://x/y».")));
    EXPECT_TRUE(errorDe(QStringLiteral("postgresql://servidor"))
                    .startsWith(QStringLiteral("Cadena de conexión no válida")));
    EXPECT_TRUE(errorDe(QStringLiteral("sqlite:/tmp?catalogo=x;drop"))
                    .startsWith(QStringLiteral("Nombre de catálogo no válido: «x;drop».")));
    // A password in the string is refused, whichever way it is written.
    for (const char* conClave : {"postgresql://ana:secreta@db.local/gestion",
                                 "postgresql://ana@db.local/gestion?password=secreta"}) {
        EXPECT_TRUE(errorDe(QString::fromLatin1(conClave)).contains(QStringLiteral("PGPASSFILE")));
    }
    EXPECT_EQ(CadenaConexion::Interpreta(QStringLiteral("sqlite:/tmp?espera=2")).esperaSegundos, 2);
    EXPECT_TRUE(errorDe(QStringLiteral("sqlite:/tmp?espera=mucha"))
                    .contains(QStringLiteral("número de segundos")));
    EXPECT_TRUE(errorDe(QStringLiteral("sqlite:/tmp?catalogo=a&color=rojo"))
                    .contains(QStringLiteral("Opción desconocida «color»")));
    EXPECT_TRUE(errorDe(QStringLiteral("sqlite:/tmp?usuario=cero"))
                    .contains(QStringLiteral("usuario de la conexión")));
}

TEST(CadenaConexion, UnreachablePlacesAreClearSpanishErrors) {
    // Nobody listens on port 1 of this machine.
    const QString sinServidor =
        errorDe(QStringLiteral("postgresql://nadie@127.0.0.1:1/base?catalogo=vkemp0001"));
    EXPECT_TRUE(sinServidor.startsWith(QStringLiteral("No se puede conectar con el servidor "
                                                      "PostgreSQL (PostgreSQL 127.0.0.1:1/base")))
        << sinServidor.toStdString();

    const QString sinCarpeta = errorDe(QStringLiteral("/no/existe/carpeta"));
    EXPECT_TRUE(sinCarpeta.startsWith(QStringLiteral("No existe la empresa «VKEMP0001» en "
                                                     "/no/existe/carpeta")))
        << sinCarpeta.toStdString();
    EXPECT_TRUE(sinCarpeta.contains(QStringLiteral("vkfactuven init")));
}

} // namespace
} // namespace vk
