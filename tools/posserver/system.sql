-- The server's system database: the record of applications unregistered from it and the
-- procedure that adds to that record.
\set ON_ERROR_STOP on

REVOKE ALL ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO "HVN User", "SUser";

CREATE TABLE "AppUnregistrations" (
    "Entry" integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    "Code" varchar(20) NOT NULL,
    "Unregistered At" timestamp NOT NULL DEFAULT localtimestamp,
    "Requested By" name NOT NULL DEFAULT session_user
);

CREATE FUNCTION "UnRegApp"("Code" varchar) RETURNS void
    LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
AS $$ INSERT INTO public."AppUnregistrations" ("Code") VALUES ($1) $$;

REVOKE ALL ON FUNCTION "UnRegApp"(varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION "UnRegApp"(varchar) TO "SUser";
